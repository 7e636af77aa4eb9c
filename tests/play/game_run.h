#pragma once
// One run of the whole game in the test's process, on a storage folder of the
// test's own: started like the app is, driven by script lines, dumped.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/script.h"
#include "app/script_driver.h"
#include "engine/platform/platform.h"

namespace Qorbin::App::testing {

struct GameRun {
    std::unique_ptr<App> app;
    int seed = 3;
    int width = 1080, height = 2340;  // the screen, pixels

    // Ends the run before (its quit notification and save), then starts one at `now`.
    void Start(const std::filesystem::path& storage, const char* now, std::vector<std::string> resources = {}) {
        app.reset();
        // A process quits once; each run here is a process of its own.
        engine::Platform::Get().Reset();
        Options o;
        o.headless = true;
        o.screenWidth = width;
        o.screenHeight = height;
        o.storage = storage.string();
        o.seed = seed;
        o.script = "test";
        o.resources = std::move(resources);
        o.now = engine::DateTime::ParseGameString(now);
        app = std::make_unique<App>(o, "crumbelle");
        ASSERT_EQ(app->Start(), 0);
    }
    // Plays script lines; true when they all ran (a failure is reported as well).
    bool Play(const std::string& lines) {
        ScriptParse parsed = ParseScript(lines);
        if (!parsed.ok()) {
            ADD_FAILURE() << parsed.error;
            return false;
        }
        std::ostringstream out, err;
        ScriptDriver driver(*app, out, err);
        const int rc = driver.Run(parsed.commands, "test").exitCode;
        EXPECT_EQ(rc, 0) << err.str();
        return rc == 0;
    }
    nlohmann::json Dump() { return app->Dump(); }
};

}  // namespace Qorbin::App::testing
