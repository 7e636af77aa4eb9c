// States a player must tell apart still differ for a player who cannot tell red
// from green: screenshots of the level, the success popup and the home screen,
// recoloured as deuteranopia and protanopia see them (the full-severity
// matrices of Machado, Oliveira and Fernandes, 2009, on linear RGB), keep each
// pair of states far apart in CIELAB.

#include <SDL_image.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_query.h"
#include "play/game_run.h"

namespace Qorbin::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Matrix = std::array<std::array<double, 3>, 3>;

constexpr Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
struct Vision {
    const char* name;
    const Matrix& m;
};
const Vision kVisions[] = {{"normal", kNormal}, {"deuteranopia", kDeuteranopia}, {"protanopia", kProtanopia}};

// Far enough apart that nobody takes one for the other at a glance.
constexpr double kLeastDifference = 20;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

struct Lab {
    double l, a, b;
};

Lab ToLab(std::array<double, 3> linear) {
    const double x = (0.4124 * linear[0] + 0.3576 * linear[1] + 0.1805 * linear[2]) / 0.95047;
    const double y = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
    const double z = (0.0193 * linear[0] + 0.1192 * linear[1] + 0.9505 * linear[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(Lab p, Lab q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

struct Surface {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s{nullptr, SDL_FreeSurface};
    explicit Surface(const fs::path& png) {
        if (SDL_Surface* loaded = IMG_Load(png.string().c_str())) {
            s.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }
    // The mean colour of a box (top-left origin, px) as `vision` sees it.
    Lab Mean(float x, float y, float w, float h, const Matrix& vision) const {
        std::array<double, 3> sum{};
        int n = 0;
        const auto* px = static_cast<const uint8_t*>(s->pixels);
        for (int j = std::max(0, int(y)); j < std::min(s->h, int(y + h)); ++j) {
            for (int i = std::max(0, int(x)); i < std::min(s->w, int(x + w)); ++i) {
                const uint8_t* p = px + j * s->pitch + i * 4;
                const double rgb[3] = {Linear(p[0] / 255.0), Linear(p[1] / 255.0), Linear(p[2] / 255.0)};
                for (int k = 0; k < 3; ++k) {
                    sum[std::size_t(k)] += std::clamp(vision[std::size_t(k)][0] * rgb[0] +
                                                          vision[std::size_t(k)][1] * rgb[1] +
                                                          vision[std::size_t(k)][2] * rgb[2],
                                                      0.0, 1.0);
                }
                ++n;
            }
        }
        for (double& c : sum) c /= std::max(n, 1);
        return ToLab(sum);
    }
};

// Two boxes of one screenshot that show two states.
struct Pair {
    std::string what;
    std::array<float, 4> first, second;  // x, y, w, h
};

void ExpectApart(const fs::path& png, const std::vector<Pair>& pairs) {
    Surface shot(png);
    ASSERT_TRUE(shot.s) << png << ": " << IMG_GetError();
    for (const Pair& p : pairs) {
        for (const Vision& v : kVisions) {
            const Lab a = shot.Mean(p.first[0], p.first[1], p.first[2], p.first[3], v.m);
            const Lab b = shot.Mean(p.second[0], p.second[1], p.second[2], p.second[3], v.m);
            EXPECT_GE(Distance(a, b), kLeastDifference) << p.what << " under " << v.name;
        }
    }
}

// A small box at (dx, dy) px from a dumped centre: on the face of a tile or the
// glaze of a ball, beside its letter, where the state's own colour shows.
std::array<float, 4> Beside(const json& centre, float dx, float dy) {
    return {centre[0].get<float>() + dx - 6, centre[1].get<float>() + dy - 6, 12, 12};
}

std::array<float, 4> RectOf(const json& dump, const std::string& name) {
    for (const json& e : dump["ui"]) {
        if (e.value("name", "") == name) {
            const json& r = e["rect"];
            return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        }
    }
    ADD_FAILURE() << "no " << name;
    return {0, 0, 0, 0};
}

TEST(ColourBlind, LevelPopupAndHomeStatesDifferWithoutTheirColours) {
    const fs::path dir = fs::temp_directory_path() / ("crumbelle_colour_blind_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "storage");
    std::ofstream(dir / "storage" / "PlayerData.json")
        << R"({"gameLevel":3,"hintAmount":2,"hintSeen":true,"targettedHintSeen":true,"rocketSeen":true,)"
           R"("completedTutorialIdList":["traceFirstWord","firstBonusWord","hintButton","spatulaButton","creamWhiskButton","tastyLetterButton"]})";
    std::ofstream(dir / "storage" / "PlayerPrefs.json")
        << R"({"ints":{"RateStatus":5},"strings":{"LastAutoPopupShownTime_DeliciousWeek_2026-04-27":"2026/05/01 10:00:00 AM","LastAutoPopupShownTime_WonderfulWeekend_2026-05-01":"2026/05/01 10:00:00 AM","LastAutoPopupShownTime_ChefsCup_2026-04-29":"2026/05/01 10:00:00 AM"}})";
    testing::GameRun run;
    run.Start(dir / "storage", "2026/05/01 10:00:00 AM");

    // The level: a tile the hint revealed beside tiles a word completed, and two
    // balls held in a trace beside two free ones.
    run.Play("wait 4\npress hint\nwait 3\ntrace RAW\nwait 1.5\n");
    json d = run.Dump();
    json hinted, completed;
    for (const json& t : d["level"]["tiles"]) {
        if (t["state"] == "Hint" && hinted.is_null()) hinted = t["center"];
        if (t["state"] == "Completed" && completed.is_null()) completed = t["center"];
    }
    ASSERT_FALSE(hinted.is_null() || completed.is_null()) << d["level"]["tiles"];
    const json wheel = d["level"]["wheel"];
    const auto at = [&](int i) {
        return std::to_string(wheel[std::size_t(i)]["center"][0].get<float>()) + " " +
               std::to_string(wheel[std::size_t(i)]["center"][1].get<float>());
    };
    run.Play("down " + at(0) + "\nmove " + at(1) + "\nframes 2\nscreenshot " + (dir / "level.png").string() + "\nup\n");
    ExpectApart(dir / "level.png",
                {{"a hinted tile and a completed one", Beside(hinted, -60, 30), Beside(completed, -60, 30)},
                 {"a held ball and a free one", Beside(wheel[0]["center"], -50, 30), Beside(wheel[2]["center"], -50, 30)}});

    // The success popup: the filled part of the tier bar and its empty track.
    run.Play("trace WARM\ntrace RAM\ntrace ARM\nwait 3\ntap 540 1900\nframes 2\n");
    d = run.Dump();
    ASSERT_EQ(d["screen"], "successPopup");
    run.Play("screenshot " + (dir / "popup.png").string() + "\n");
    const auto fill = RectOf(d, "rewardProgressBarFill"), track = RectOf(d, "rewardProgressBar");
    ASSERT_GT(fill[2], 30);
    ASSERT_LT(fill[2], track[2] - 30);
    ExpectApart(dir / "popup.png", {{"the tier bar's fill and its track", {fill[0] + 8, fill[1] + 16, fill[2] - 16, 32},
                                     {fill[0] + fill[2] + 8, track[1] + 16, track[0] + track[2] - fill[0] - fill[2] - 16, 32}}});

    // Home: an event button with a reward waiting, its badge against the button's face.
    run.Play("tap 540 1900\nwait 3\nexpect screen == \"home\"\n");
    engine::GameObject* eventButton = engine::UiQuery::Find(*engine::Scene::Current(), "deliciousWeekButton");
    ASSERT_NE(eventButton, nullptr);
    engine::GameObject* claim = eventButton->Find("deliciousWeekButtonClaim");
    ASSERT_NE(claim, nullptr);
    claim->SetActive(true);
    run.Play("frames 1\nscreenshot " + (dir / "home.png").string() + "\n");
    d = run.Dump();
    const auto badge = RectOf(d, "deliciousWeekButtonClaim"), button = RectOf(d, "deliciousWeekButton");
    ExpectApart(dir / "home.png", {{"a waiting reward's badge and its button", {badge[0] + 10, badge[1] + 10, 40, 40},
                                    {button[0] + 20, button[1] + button[3] - 60, 40, 40}}});
    run.app.reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace Qorbin::App
