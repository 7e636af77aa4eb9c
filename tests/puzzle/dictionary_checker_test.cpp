// The dictionary: list files, case, the lookup against the plain scan, missing lists
// and the one-instance rule.

#include "puzzle/dictionary_checker.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/storage/temp_dir.h"

namespace Qorbin {
namespace {

// Loads word lists from files and checks what the dictionary answers, comparing its fast lookup
// with a linear scan and a background load with one at start. MakeChecker writes a list into a
// temporary directory, points a new checker at it and steps the scene so that Start reads it.
// Resources search that directory and the shipped assets, so the tests can use small lists and the
// real ones alike. Only one checker may live in a scene: a step removes a duplicate, so tests
// either destroy the old one first or use the new one without stepping.
class DictionaryCheckerTest : public ::testing::Test {
protected:
    DictionaryCheckerTest() { engine::Resources::SetCurrent(&resources); }
    ~DictionaryCheckerTest() override {
        // The scene goes first, so its behaviours are torn down while the resources are still
        // current.
        scene.reset();
        engine::Resources::SetCurrent(nullptr);
    }

    // A checker over the list file `text` (resource "Words/test"), loaded as at start.
    DictionaryChecker* MakeChecker(const std::string& text) {
        dir.Put("Words/test.txt", text);
        auto* checker = scene->CreateObject("dictionaryChecker")->AddBehaviour<DictionaryChecker>();
        // Set before the step, because Start reads the name and a later change would not load this
        // file.
        checker->csvFile = "Words/test";
        scene->Step();  // Start loads the list
        return checker;
    }

    // Declaration order matters here: resources reads dir.path() when it is built, and the scene
    // is built on the clock.
    engine::testing::TempDir dir;
    engine::Resources resources{{dir.path(), CRUMBELLE_ASSETS_DIR}};
    engine::Clock clock;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>(clock);
};

TEST_F(DictionaryCheckerTest, WindowsLineEndingsAndSpacesAreTrimmed) {
    DictionaryChecker* d = MakeChecker("apple\r\n  bread \r\n\r\ncake\t\r\nlast");
    // Only the ends of a line are trimmed, and a blank line stays as an empty entry, so positions
    // in wordList match lines in the file. The last word counts without a line feed after it.
    EXPECT_EQ(d->wordList, (std::vector<std::string>{"apple", "bread", "", "cake", "last"}));
    for (const char* w : {"apple", "bread", "cake", "last"}) EXPECT_TRUE(d->IsWordInList(w)) << w;
    // Trimming applies to the list, not to the word asked for.
    EXPECT_FALSE(d->IsWordInList("apple\r"));
    EXPECT_EQ(DictionaryChecker::SplitLines("a,b\nc"), (std::vector<std::string>{"a,b", "c"}));
    EXPECT_EQ(DictionaryChecker::SplitLines("x\r\rY"), (std::vector<std::string>{"x\r\rY"}))
        << "only line feeds separate entries";
}

// Case is ignored on both sides: the list's "Bread" is found by "bread", and its "scone" by
// "SCONE".
TEST_F(DictionaryCheckerTest, LookupsIgnoreLetterCase) {
    DictionaryChecker* d = MakeChecker("Bread\nscone\n");
    for (const char* w : {"bread", "BREAD", "bReAd", "Bread", "SCONE", "Scone"}) EXPECT_TRUE(d->IsWordInList(w)) << w;
    EXPECT_FALSE(d->IsWordInList("breads"));
}

TEST_F(DictionaryCheckerTest, TheLookupAnswersAsThePlainScan) {
    // Holds duplicates that differ in case, a blank line, and crème with both è and È. The scan is
    // the reference, so the two lookups must agree on accented letters too, however they treat
    // their case.
    DictionaryChecker* d = MakeChecker("Apple\nbread\n\nCAKE\ncrème\nx\ncr\xC3\x88me\napple\nBREAD\n");
    const char* probes[] = {"",      "apple", "APPLE", "appl",  "apples", " apple", "bread",  "Bread", "cake",
                            "cakes", "crème", "CRème", "CRÈME", "x",      "X",      "y",      "a\nb",  "b r e a d"};
    for (const char* w : probes) EXPECT_EQ(d->IsWordInList(w), d->IsWordInListLinear(w)) << '"' << w << '"';

    // And over the shipped dictionary, with words in and out of it in every case.
    DictionaryChecker* shipped = scene->CreateObject("shipped")->AddBehaviour<DictionaryChecker>();
    // Called directly, with no scene step: this is a second checker beside the one above, and a
    // step would remove it.
    shipped->LoadWordList();
    // Stops the test if the list came out short, since the sampling loop below would pass on an
    // empty list without checking a word.
    ASSERT_GT(shipped->wordList.size(), 50000u);
    for (const char* w : {"bread", "BREAD", "Zebra", "qzx", "muffin", "MuFfInS", "", "a", "zyzzyva", "xylophone"}) {
        EXPECT_EQ(shipped->IsWordInList(w), shipped->IsWordInListLinear(w)) << '"' << w << '"';
    }
    // Samples the list to keep the test quick: 50,000 entries would give 51 words, at indices 0,
    // 997, 1994 and so on.
    for (std::size_t i = 0; i < shipped->wordList.size(); i += 997) {
        std::string upper = shipped->wordList[i];
        // The cast matters: std::toupper is undefined for negative values, which a plain char can
        // hold for bytes past ASCII.
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(shipped->IsWordInList(upper)) << upper;
    }
}

TEST_F(DictionaryCheckerTest, AListLoadedInTheBackgroundAnswersAsOneLoadedAtStart) {
    // Tiny lists too: their lower-cased text fits inside a string object, where a move copies it.
    const char* lists[] = {"a\nb", "Bread\nscone\n\nCAKE", "apple\r\n  bread \r\n\r\ncake\t\r\nlast"};
    const char* probes[] = {"", "a", "B", "bread", "SCONE", "cake", "cakes", "apple", "last", "x"};
    for (const char* list : lists) {
        SCOPED_TRACE(list);
        // One checker at a time: a second one removes itself.
        DictionaryChecker* atStart = MakeChecker(list);
        std::vector<bool> answers;
        for (const char* w : probes) answers.push_back(atStart->IsWordInList(w));
        // A copy, because the checker that owns the list is destroyed on the next line.
        const std::vector<std::string> words = atStart->wordList;
        scene->Destroy(&atStart->gameObject());
        // The step completes the removal, so the next checker is not taken for a duplicate.
        scene->Step();
        auto* behind = scene->CreateObject("behind")->AddBehaviour<DictionaryChecker>();
        behind->csvFile = "Words/test";
        behind->loadInBackground = true;
        scene->Step();
        // Nothing waits for the load to end. The lookups come straight after the step that started
        // it and must be right whether or not it has finished.
        for (std::size_t i = 0; i < std::size(probes); ++i) {
            EXPECT_EQ(behind->IsWordInList(probes[i]), answers[i]) << '"' << probes[i] << '"';
        }
        EXPECT_EQ(behind->wordList, words);
        scene->Destroy(&behind->gameObject());
        scene->Step();
    }
    // A missing list is said at once, as at start.
    auto* missing = scene->CreateObject("missing")->AddBehaviour<DictionaryChecker>();
    missing->csvFile = "Words/none";
    missing->loadInBackground = true;
    // Cleared just before the step, so the message found below can only come from this load.
    engine::Log::ClearRecent();
    scene->Step();
    EXPECT_TRUE(engine::Log::RecentContains("CSV file is not assigned."));
    EXPECT_FALSE(missing->IsWordInList("bread"));
}

TEST_F(DictionaryCheckerTest, AMissingListIsReportedAndFindsNothing) {
    for (const std::string setting : {"", "Words/none"}) {
        SCOPED_TRACE(setting);
        auto* d = scene->CreateObject("d")->AddBehaviour<DictionaryChecker>();
        d->csvFile = setting;
        // The same setting goes to both lists, as each has its own loader and must report the
        // problem itself.
        d->highRankWordscsv = setting;
        engine::Log::ClearRecent();
        d->LoadWordList();
        EXPECT_TRUE(engine::Log::RecentContains("CSV file is not assigned."));
        EXPECT_TRUE(d->wordList.empty());
        EXPECT_FALSE(d->IsWordInList("bread"));
        EXPECT_FALSE(d->IsWordInListLinear("bread"));
        // Cleared again, or the message from LoadWordList would satisfy the check on the common
        // words.
        engine::Log::ClearRecent();
        EXPECT_TRUE(d->GetHighRankWordList().empty());
        EXPECT_TRUE(engine::Log::RecentContains("CSV file is not assigned."));
    }
}

TEST_F(DictionaryCheckerTest, TheCommonWordListLoadsOnFirstUse) {
    DictionaryChecker* d = MakeChecker("bread\n");
    // Start has already run here, so an empty list shows that loading is left to the first
    // GetHighRankWordList call. MakeChecker sets only csvFile, so that call reads the default
    // list.
    EXPECT_TRUE(d->highRankWordList.empty());
    const auto& common = d->GetHighRankWordList();
    ASSERT_GT(common.size(), 5000u);
    for (const std::string& w : common) {
        // Blank lines are kept as empty entries, so they are passed over here.
        if (w.empty()) continue;
        // Each word must be plain lower-case a to z; a capital, an accent or a leftover carriage
        // return would fail.
        ASSERT_EQ(w.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << w;
    }
}

TEST_F(DictionaryCheckerTest, TheFirstCheckerStaysTheInstance) {
    DictionaryChecker* first = MakeChecker("bread\n");
    EXPECT_EQ(DictionaryChecker::instance(), first);
    auto* second = scene->CreateObject("another")->AddBehaviour<DictionaryChecker>();
    // Checked before the step as well: the newcomer must not take over the instance even for the
    // moment it exists.
    EXPECT_EQ(DictionaryChecker::instance(), first);
    scene->Step();
    // Only the behaviour is removed. The object "another" stays in the scene, which is why it can
    // still be found by name.
    EXPECT_EQ(scene->Find("another")->GetBehaviour<DictionaryChecker>(), nullptr) << "the duplicate removed itself";
    (void)second;
    scene->Destroy(scene->Find("dictionaryChecker"));
    scene->Step();
    // Cleared after the destruction, so the log entry checked below comes from asking for the
    // instance.
    engine::Log::ClearRecent();
    EXPECT_EQ(DictionaryChecker::instance(), nullptr);
    EXPECT_FALSE(engine::Log::Recent().empty()) << "a missing checker is logged";
}

}  // namespace
}  // namespace Qorbin
