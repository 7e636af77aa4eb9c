// The bonus-word popup lists the bag's words bare: the marks that separate
// them in the bag's text never reach the player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/bonus_word_popup.h"

namespace Qorbin {
namespace {

TEST(BonusWordPopupWords, AreTheBagsWordsWithoutTheirMarks) {
    struct Case {
        const char* bag;
        std::vector<std::string> words;
    } cases[] = {
        {"*GEM *GAME *MEN ", {"GEM", "GAME", "MEN"}},
        {"", {}},
        {"   ", {}},
        {"* ** ", {}},                 // marks with no word
        {"*PAS", {"PAS"}},             // no trailing space
        {"**ÉTÉ  *A ", {"ÉTÉ", "A"}},  // doubled marks and spaces; letters past ASCII kept
    };
    for (const Case& c : cases) EXPECT_EQ(BonusWordPopup::SplitWords(c.bag), c.words) << c.bag;
}

}  // namespace
}  // namespace Qorbin
