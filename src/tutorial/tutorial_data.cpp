// Reading the authored tutorials. The file is one object:
//   {"tutorials": [TUTORIAL...], "forceButtonTutorials": [TUTORIAL...]}
//   TUTORIAL: {"id": "...", "priority": "Minor"|"Major",
//              "conditions": [{"condition": "GameLevel", "amount": 1}, ...],
//              "steps": [{"template": "Tutorial/ForceButtonStep", "text": "...",
//                         "buttonType": "Hint", "buttonInitialized": false, "slideIn": false,
//                         "give": 2,                        (ForceButton: to a player with none)
//                         "word": "PAT"}],                  (ForceDraw: else the wheel's letters)
//              "forceButton": "hint",              (force-button tutorials only)
//              "onComplete": ["PlaceLevelItems"]}  (listeners the scene knows by name)
// An entry with a fault is left out with a line naming its place; the others load.

#include <algorithm>
#include <array>
#include <set>

#include "engine/core/log.h"
#include "engine/storage/json_parse.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_step.h"

namespace Qorbin {

namespace {

using Condition = TutorialManager::TutorialCondition::Condition;

// A name's position here becomes its enum value, since ReadTutorial casts the index with
// Condition(kind). The order must therefore follow the enumerators, and a new name goes in at its
// enumerator's place.
constexpr std::array<const char*, 6> kConditionNames{"GameLevel",  "CoinAmount", "MainMenuEntries",
                                                     "DaysPlayed", "LevelType",  "FirstBonusWord"};
// Steps store the position in this list as a plain int in buttonType, so reordering the names
// changes what steps ask for. "None" is a real entry with index 4, distinct from the -1 that means
// an unknown name.
constexpr std::array<const char*, 5> kButtonTypeNames{"Hint", "TargettedHint", "CreamWhist", "TastyLetter", "None"};

// A name of `names` or its index; -1 when neither.
template <std::size_t N>
int EnumValue(const nlohmann::json& j, const std::array<const char*, N>& names) {
    // A number is taken as the index itself if it lies inside the list: with the six condition
    // names 5 passes and 6 gives -1. A fractional number such as 2.0 is not an integer to the
    // parser and falls through to -1.
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        return v >= 0 && v < int(N) ? v : -1;
    }
    if (j.is_string()) {
        // The match is exact, case included, so "gamelevel" is not "GameLevel".
        const std::string s = j.get<std::string>();
        for (std::size_t i = 0; i < N; ++i) {
            if (s == names[i]) return int(i);
        }
    }
    return -1;
}

// Fills `t` from `j`; the fault's description, or "" when it reads.
std::string ReadTutorial(const nlohmann::json& j, TutorialManager::Tutorial& t) {
    // Reading stops at the first fault and may leave `t` half filled, so the caller has to drop it
    // whenever the result is not empty.
    if (!j.is_object()) return "is not an object";
    // contains() goes first because indexing a const json object with a key it lacks is undefined.
    if (!j.contains("id") || !j["id"].is_string() || j["id"].get<std::string>().empty()) return "has no id";
    t.id = j["id"].get<std::string>();
    // Comparing json values of different types is simply false, so anything but the text "Major"
    // gives Minor and is no fault. Without the key the tutorial keeps its default priority.
    if (j.contains("priority")) t.myPriority = j["priority"] == "Major" ? TutorialManager::Priority::Major
                                                                         : TutorialManager::Priority::Minor;
    // A missing list reads as an empty one. A tutorial without conditions is accepted, and its
    // CheckCondition then has nothing to hold it back but the profile.
    const nlohmann::json conditions = j.value("conditions", nlohmann::json::array());
    if (!conditions.is_array()) return "conditions: not a list";
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const nlohmann::json& c = conditions[i];
        // value() throws on anything but an object, hence the is_object() test before it. A
        // missing "condition" becomes a null, which EnumValue answers with -1, so it is reported
        // like an unknown name.
        const int kind = c.is_object() ? EnumValue(c.value("condition", nlohmann::json()), kConditionNames) : -1;
        if (kind < 0) return "conditions[" + std::to_string(i) + "]: unknown condition";
        // The amount may be left out and is then 0, which for LevelType means a normal level.
        const nlohmann::json amount = c.value("amount", nlohmann::json(0));
        if (!amount.is_number_integer()) return "conditions[" + std::to_string(i) + "].amount: not a whole number";
        TutorialManager::TutorialCondition condition;
        condition.condition = Condition(kind);
        condition.amount = amount.get<int>();
        condition.QA_AMOUNT = c.value("QA_AMOUNT", 0);
        t.conditions.push_back(condition);
    }
    const nlohmann::json steps = j.value("steps", nlohmann::json::array());
    // Unlike the conditions, the steps are required: a missing key gives the empty default list
    // and is refused here too.
    if (!steps.is_array() || steps.empty()) return "steps: none";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const nlohmann::json& s = steps[i];
        const std::string where = "steps[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("template") || !s["template"].is_string()) return where + ": no template";
        TutorialManager::StepData step;
        step.stepTemplate = s["template"].get<std::string>();
        if (s.contains("text")) {
            if (!s["text"].is_string()) return where + ".text: not a text";
            step.text = s["text"].get<std::string>();
        }
        if (s.contains("buttonType")) {
            // The index is stored before it is checked. That does no harm, as a -1 makes the whole
            // tutorial fail.
            step.buttonType = EnumValue(s["buttonType"], kButtonTypeNames);
            if (step.buttonType < 0) return where + ".buttonType: unknown";
        }
        if (s.contains("word")) {
            if (!s["word"].is_string()) return where + ".word: not a text";
            step.word = s["word"].get<std::string>();
        }
        if (s.contains("give")) {
            const nlohmann::json& give = s["give"];
            // The range is checked as long long before the value is narrowed to int. Otherwise
            // 4294967298 could wrap to 2 and pass as a small gift.
            if (!give.is_number_integer() || give.get<long long>() < 0 || give.get<long long>() > 100) {
                return where + ".give: not a whole number from 0 to 100";
            }
            step.give = give.get<int>();
        }
        step.buttonInitialized = s.value("buttonInitialized", false);
        step.slideIn = s.value("slideIn", false);
        t.steps.push_back(step);
    }
    const nlohmann::json actions = j.value("onComplete", nlohmann::json::array());
    if (!actions.is_array()) return "onComplete: not a list";
    for (const auto& a : actions) {
        // Entries that are not texts are skipped without a fault, so the tutorial still loads with
        // the remaining actions.
        if (a.is_string()) t.onCompleteActions.push_back(a.get<std::string>());
    }
    return "";
}

}  // namespace

// Replaces both lists. They are emptied before the text is parsed, so an unreadable text leaves
// the manager with no tutorials rather than the previous ones. True means the text was an object,
// even if some or all of its entries were left out.
bool TutorialManager::LoadTutorials(std::string_view text, const std::string& source) {
    // The running tutorial goes with the old lists; its step is taken off the screen.
    if (TutorialStep* step = currentStep.Get()) {
        // The step's link is cut before anything else, because the tutorial it points to is freed
        // when the lists are cleared below.
        step->myTutorial = nullptr;
        step->scene().Destroy(&step->gameObject());
    }
    // The current tutorial and the queue are plain pointers into the lists and are dropped along
    // with them. CompleteTutorial is not called, so the profile neither records the id as
    // completed nor puts its saved step back to 0.
    currentStep.Reset();
    currentTutorial = nullptr;
    tutorialIsOn = false;
    tutorialQueue.clear();
    tutorials.clear();
    forceButtonTutorials.clear();
    nlohmann::json root;
    std::string error;
    if (!engine::ParseJsonGuarded(text, root, &error) || !root.is_object()) {
        engine::Log::Error("TutorialManager: \"" + source + "\" could not be read (" +
                           (error.empty() ? std::string("not an object") : error) + "); no tutorial is shown");
        return false;
    }
    // One set serves both lists, since Find looks ids up across both and the profile records
    // completion by id alone. A repeated id would hide the later tutorial from Find.
    std::set<std::string> ids;
    int loaded = 0;
    for (const char* list : {"tutorials", "forceButtonTutorials"}) {
        const bool forceButton = std::string(list) == "forceButtonTutorials";
        const nlohmann::json entries = root.value(list, nlohmann::json::array());
        // A fault in one list does not stop the other from being read.
        if (!entries.is_array()) {
            engine::Log::Error("TutorialManager: \"" + source + "\" " + list + ": not a list; left out");
            continue;
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::unique_ptr<Tutorial> t;
            // The type is settled before reading because ReadTutorial only sees the base class.
            // Both static_casts below rely on this choice.
            if (forceButton) t = std::make_unique<ForceButtonTutorial>();
            else t = std::make_unique<Tutorial>();
            std::string fault = ReadTutorial(entries[i], *t);
            if (fault.empty() && forceButton) {
                // An empty fault proves the entry is an object, so value() can be called on it.
                const nlohmann::json& b = entries[i].value("forceButton", nlohmann::json());
                if (!b.is_string() || b.get<std::string>().empty()) fault = "forceButton: none";
                else static_cast<ForceButtonTutorial&>(*t).forceButton = b.get<std::string>();
            }
            // The id is claimed only once all other checks have passed. If a faulty "a" comes
            // before a good "a", the good one still loads; of two good ones the first wins.
            if (fault.empty() && !ids.insert(t->id).second) fault = "repeats the id \"" + t->id + "\"";
            if (!fault.empty()) {
                engine::Log::Error("TutorialManager: \"" + source + "\" " + list + "[" + std::to_string(i) + "] " +
                                   fault + "; this tutorial is left out");
                continue;
            }
            // Without its manager a tutorial can neither start nor complete: CheckCondition and
            // CompleteTutorial both return early.
            t->manager = this;
            // The list holds the derived type, so ownership is released from the base pointer and
            // taken up again after the cast.
            if (forceButton) forceButtonTutorials.emplace_back(static_cast<ForceButtonTutorial*>(t.release()));
            else tutorials.push_back(std::move(t));
            ++loaded;
        }
    }
    engine::Log::Info("TutorialManager: " + std::to_string(loaded) + " tutorials read from \"" + source + "\"");
    return true;
}

}  // namespace Qorbin
