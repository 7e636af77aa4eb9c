// The meaning card on every supported screen shape: opened from a board word, a
// bonus word and on the longest entry of the shipped file, it lies on the screen,
// its close button is finger-sized, and its meanings fit their box (wrapped and,
// when long, shrunk, never cut) clear of the title row.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "play/game_run.h"
#include "puzzle/definition_card.h"

namespace Qorbin::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Size {
    int w, h;
};
const Size kScreens[] = {{1080, 2340}, {1080, 1920}, {1536, 2048}, {720, 1280}, {1080, 2520}, {720, 1600}};

std::string Name(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

constexpr const char* kProfile =
    R"({"completedTutorialIdList":["traceFirstWord","firstBonusWord","hintButton","spatulaButton","creamWhiskButton","tastyLetterButton"]})";

struct Box {
    float x = 0, y = 0, w = 0, h = 0;  // top-left origin, as in the dump
};

bool BoxOf(const json& dump, const std::string& name, Box& out) {
    for (const json& e : dump["ui"]) {
        if (e.value("name", "") != name) continue;
        const json& r = e["rect"];
        out = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        return true;
    }
    return false;
}

class DefinitionCardLayout : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        const Size size = GetParam();
        dir_ = fs::temp_directory_path() / ("crumbelle_card_layout_" + std::to_string(::getpid()) + "_" + Name(size));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "PlayerData.json") << kProfile;
        run_.width = size.w;
        run_.height = size.h;
        run_.seed = 1;
        run_.Start(dir_, "2026/05/01 10:00:00 AM");
    }
    void TearDown() override {
        run_.app.reset();
        fs::remove_all(dir_);
    }
    bool Play(const std::string& lines) { return run_.Play(lines); }

    // The open card, as `where` shows it, against the screen and the finger.
    void ExpectCardFits(const std::string& where) {
        const Size size = GetParam();
        const json dump = run_.Dump();
        ASSERT_FALSE(dump["definition"].is_null()) << Name(size) << " " << where << ": no card";
        const float toReference = 1080.0f / float(size.w);
        Box card, close, text;
        ASSERT_TRUE(BoxOf(dump, "definitionCard", card) && BoxOf(dump, "definitionClose", close) &&
                    BoxOf(dump, "definitionText", text));
        const std::string at = Name(size) + " " + where;
        EXPECT_GE(card.x, 0) << at;
        EXPECT_GE(card.y, 0) << at;
        EXPECT_LE(card.x + card.w, float(size.w) + 0.5f) << at;
        EXPECT_LE(card.y + card.h, float(size.h) + 0.5f) << at;
        EXPECT_GE(std::min(close.w, close.h) * toReference + 0.5f, 130) << at << ": the close button";
        EXPECT_GE(close.x, card.x) << at;
        EXPECT_LE(close.x + close.w, card.x + card.w + 0.5f) << at << ": the close button leaves the card";
        EXPECT_GE(text.y + 0.5f, close.y + close.h) << at << ": the meanings run under the close button";
        EXPECT_LE(text.y + text.h, card.y + card.h + 0.5f) << at << ": the meanings' box leaves the card";

        DefinitionCard* c = DefinitionCard::instance();
        ASSERT_NE(c, nullptr);
        engine::Text* body = c->body.Get();
        ASSERT_NE(body, nullptr);
        const engine::Rect box = body->gameObject().GetBehaviour<engine::RectTransform>()->rect();
        // Laid out in its box: as tall as the box at most, so no line falls off it.
        EXPECT_LE(body->preferredSize().y, box.height + 1) << at << ": the meanings are cut";
        EXPECT_GE(body->resolvedFontSize(), body->minSize) << at;
        for (const engine::LineInfo& line : body->layout().lines) {
            EXPECT_LE(line.width, box.width + 1) << at << ": a line runs past the box";
        }
    }

    fs::path dir_;
    testing::GameRun run_;
};

TEST_P(DefinitionCardLayout, TheCardFitsTheScreenFromTheBoardTheBonusListAndOnItsLongestEntry) {
    ASSERT_TRUE(Play("wait 2\ntrace PAST\nwait 2\ntile 1 2\nwait 0.5\n"));
    ExpectCardFits("a board word");
    ASSERT_TRUE(Play("key Escape\nwait 0.5\ndefine theory\nwait 0.5\n"));
    ExpectCardFits("the longest entry");
    ASSERT_TRUE(Play("key Escape\nwait 0.5\ndefine baked\nwait 0.5\n"));
    ExpectCardFits("an inflection");
    ASSERT_TRUE(Play("key Escape\nwait 0.5\ntrace SPA\nwait 1.5\npress bagwordCounter\nwait 0.5\n"
                     "press bonusWord0\nwait 0.5\n"));
    ExpectCardFits("a bonus word");
}

INSTANTIATE_TEST_SUITE_P(Screens, DefinitionCardLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Size>& info) { return "s" + Name(info.param); });

}  // namespace
}  // namespace Qorbin::App
