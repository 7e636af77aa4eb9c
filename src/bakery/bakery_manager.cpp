/*
 * Runs a bakery level from loading its orders to deciding and showing how it ended, and reports
 * its state on request. PrepareLevel wipes the old state and reads the orders, and Initialize then
 * fills the wheel, creates the customers and brings in the counters. CheckLevelEnd settles the
 * ending once, and a delayed call turns it into rewards or the out-of-moves dialog. The flags
 * active, initialized and ended gate these steps, and ResetLevelState clears the last two along
 * with the moves, stars and lists. RestartLevel goes through PrepareLevel again, so a retry starts
 * from the same clean state.
 */
#include "bakery/bakery_manager.h"

#include <algorithm>
#include <cmath>

#include "bakery/bakery_letter_ball.h"
#include "bakery/bakery_level.h"
#include "bakery/bakery_rewards.h"
#include "bakery/out_of_moves_dialog.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/video.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"
#include "services/singleton.h"
#include "ui/ui_counter.h"
#include "ui/ui_manager.h"

namespace Qorbin {

BakeryManager* BakeryManager::instance() { return Util::FindInstance(inst_, ""); }

BakeryManager* BakeryManager::Existing() { return Util::TryFindInstance(inst_); }

void BakeryManager::Awake() { inst_ = this; }

void BakeryManager::OnDestroy() {
    engine::Tweens::KillTweensOf(&gameObject());
    // A manager that woke later has put itself in inst_; destroying the older one must not
    // unregister it.
    if (inst_.Get() == this) inst_.Reset();
}

void BakeryManager::ResetLevelState() {
    // ShowEnding's delayed call targets this object, so killing its tweens keeps an old ending
    // from appearing in the fresh level.
    engine::Tweens::KillTweensOf(&gameObject());
    DestroyCustomers();
    remainingMoves = kMoves;
    initialized = false;
    stars = 0;
    starsInFlight = 0;
    productsInFlight = 0;
    ended = Ending::None;
    currentLetters.clear();
    currentMissingLetters.clear();
    missingLetterBallPositionIndexes.clear();
    letterBallsToBeCleared.clear();
    letterBalls.clear();
    ballsWithProduct.clear();
    currentItems.clear();
    // Products still flying or left lying belong to the old start.
    if (engine::GameObject* layer = productLayer.Get()) {
        for (std::size_t i = 0; i < layer->childCount(); ++i) scene().Destroy(layer->child(i));
    }
}

engine::Random& BakeryManager::Draws() {
    // One stream kept for the whole run; PrepareLevel replaces its state for each level, restarts
    // included.
    static engine::Random draws;
    return draws;
}

void BakeryManager::PrepareLevel(int number) {
    ResetLevelState();
    Draws() = engine::Random::Shared().Fork();
    levelNumber = number;
    active = true;
    const std::string path = "Levels/level" + std::to_string(number);
    std::optional<std::string> text = engine::Resources::Current().TryLoadText(path);
    levelOrders = text ? ReadBakeryOrders(*text, path) : DefaultBakeryOrders();
    // Customers stand side by side at the counter, centred.
    customerPositions.clear();
    const int count = int(levelOrders.size());
    constexpr float kSpacing = 345;
    // Offsets are symmetric around 0: three customers stand at -345, 0 and 345, two at -172.5 and
    // 172.5, a single one at 0.
    for (int i = 0; i < count; ++i) customerPositions.push_back({(float(i) - float(count - 1) * 0.5f) * kSpacing, 0});
    if (engine::GameObject* counter = counterRoot.Get()) counter->SetActive(true);
    // Needs levelOrders filled first, since the longest order decides how tall the bubbles are and
    // so how much the customers shrink.
    FitToScreen();
}

void BakeryManager::Initialize() {
    if (initialized) return;
    initialized = true;
    active = true;
    targetWordLengthForBakery = 6;
    missingLetterBallPositionIndexes.clear();
    // Nothing is on the wheel yet, so all six positions, 0 to 5, count as free before the letters
    // are drawn.
    for (int p = 0; p < targetWordLengthForBakery; ++p) missingLetterBallPositionIndexes.push_back(p);
    SetCurrentLetters();
    CreateCustomers();
    if (UICounter* s = starCounter.Get()) s->InitializeCounter(0, 0);
    if (UICounter* m = moveCounter.Get()) m->InitializeCounter(remainingMoves, 0);
    // The coin counter makes room for the star counter; OnLevelClose brings it back.
    if (UIManager* ui = UIManager::instance()) ui->CoinCounterSwipeUp();
    CounterSwipeDown();
}

void BakeryManager::OnLevelClose() {
    // Leaving an ordinary level, or closing twice, must not move the counters, so only an active
    // bakery level goes on.
    if (!active) return;
    active = false;
    ResetLevelState();
    if (engine::GameObject* counter = counterRoot.Get()) counter->SetActive(false);
    CounterSwipeUp();
    if (UIManager* ui = UIManager::instance()) ui->CoinCounterSwipeDown();
}

void BakeryManager::RestartLevel() {
    engine::Log::Info("Bakery level " + std::to_string(levelNumber) + " starts afresh");
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->ClearLetterWheel();
    // Read before PrepareLevel, which sets initialized back to false; afterwards it could no
    // longer tell whether the counters are on screen.
    const bool countersIn = initialized;
    PrepareLevel(levelNumber);
    // The counters are in already; Initialize would slide them again.
    initialized = true;
    missingLetterBallPositionIndexes.clear();
    for (int p = 0; p < targetWordLengthForBakery; ++p) missingLetterBallPositionIndexes.push_back(p);
    SetCurrentLetters();
    CreateCustomers();
    if (UICounter* s = starCounter.Get()) s->InitializeCounter(0, 0);
    if (UICounter* m = moveCounter.Get()) m->InitializeCounter(remainingMoves, 0);
    if (!countersIn) CounterSwipeDown();
    if (GameManager* game = GameManager::instance()) game->SpawnLetterContainers(false);
    // Undoes the SetWheelActive(false) that CheckLevelEnd made when the level ended.
    SetWheelActive(true);
}

void BakeryManager::CheckLevelEnd() {
    // Once ended is set, later calls return here, so an ending is logged and shown only once per
    // start.
    if (!active || !initialized || ended != Ending::None) return;
    // Wait for every product to land: the last one may serve the last customer.
    if (productsInFlight > 0) return;
    // An empty list also counts as served, so the customers must exist before this check is
    // reached.
    const bool served = std::all_of(customers.begin(), customers.end(), [](const BakeryCustomer* c) {
        return c->IsCompleted();
    });
    // Tested before the moves: a last move that serves the last customer leaves 0 moves and still
    // wins.
    if (served) ended = Ending::Won;
    else if (remainingMoves <= 0) ended = Ending::OutOfMoves;
    else return;
    engine::Log::Info(std::string("Bakery level ") + std::to_string(levelNumber) + " ended: " + EndingName(ended) +
                      ", " + std::to_string(stars) + " stars, " + std::to_string(remainingMoves) + " moves left");
    // Stops further words during the wait before the ending appears.
    SetWheelActive(false);
    ShowEnding();
}

void BakeryManager::ShowEnding() {
    // The call below runs later, when the manager may be gone; the handle then gives null where a
    // raw pointer would dangle.
    engine::Handle<BakeryManager> self = this;
    // A won level waits for its completion stars to land on the counter.
    const float wait = ended == Ending::Won ? endingDelay + 2.2f : endingDelay;
    // With the default endingDelay of 0.6, the dialog comes after 0.6 s and the rewards after 2.8
    // s. The level may be left meanwhile, hence the check of active.
    engine::Tweens::DelayedCall(wait, [self] {
        BakeryManager* b = self.Get();
        if (!b || !b->active) return;
        if (b->ended == Ending::Won) {
            // The stars are read now, not when the call was scheduled, so completion stars booked
            // during the wait count too.
            BakeryRewards::LevelWon(b->stars);
        } else {
            OutOfMovesDialog::Push();
        }
    }).SetTarget(&gameObject());
}

void BakeryManager::SetWheelActive(bool on) {
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->SetActiveLetterBalls(on);
}

const char* BakeryManager::EndingName(Ending e) {
    switch (e) {
        case Ending::Won: return "won";
        case Ending::OutOfMoves: return "outOfMoves";
        case Ending::None: break;
    }
    return "none";
}

// Measures each customer at full size by setting its scale to 1 for a moment and putting it back,
// which is why a const method casts const away. A customer adds up to two rects, portrait before
// bubble; a missing one is skipped, so the result can't be indexed by customer.
std::vector<engine::Rect> BakeryManager::CustomerScreenRects() const {
    std::vector<engine::Rect> out;
    if (!active) return out;
    for (const BakeryCustomer* c : customers) {
        engine::Transform& t = const_cast<BakeryCustomer*>(c)->transform();
        const engine::Vec3 scale = t.localScale();
        t.SetLocalScale({1, 1, scale.z});
        const engine::Image* portrait = c->portrait.Get();
        const BakeryCustomerOrderPrompt* prompt = c->orderPrompt.Get();
        for (const engine::GameObject* o :
             {portrait ? &portrait->gameObject() : nullptr, prompt ? prompt->bubble.Get() : nullptr}) {
            const auto* rt = o ? o->GetBehaviour<engine::RectTransform>() : nullptr;
            if (rt) out.push_back(rt->GetScreenRect());
        }
        // Without this, a customer still growing in would jump to full size.
        t.SetLocalScale(scale);
    }
    return out;
}

nlohmann::json BakeryManager::DumpState() const {
    if (!active) return nullptr;
    nlohmann::json products = nlohmann::json::array();
    for (const BakeryLetterBall* ball : ballsWithProduct) {
        const BakeryProductItem* item = ball->myItem.Get();
        // A ball can be listed while its product handle is empty; it has nothing to report.
        if (!item) continue;
        products.push_back({{"slot", ball->index}, {"product", BakeryProductItem::KindName(item->myType)}});
    }
    // Ordered by wheel position, so the dump does not depend on the order in which products were
    // assigned.
    std::sort(products.begin(), products.end(), [](const auto& a, const auto& b) { return a["slot"] < b["slot"]; });
    nlohmann::json list = nlohmann::json::array();
    // Screen pixels from the top-left corner, as the "ui" section has them.
    const float screenHeight = engine::Video::ScreenSize().y;
    // Takes the rect at its present scale, unlike CustomerScreenRects; an object without a rect
    // gives null.
    auto screenRect = [screenHeight](const engine::GameObject* o) -> nlohmann::json {
        const auto* rt = o ? o->GetBehaviour<engine::RectTransform>() : nullptr;
        if (!rt) return nullptr;
        const engine::Rect r = rt->GetScreenRect();
        auto round2 = [](float v) { return std::round(double(v) * 100.0) / 100.0; };
        // Flips the vertical axis: on a screen 2340 high, a rect with y 1000 and height 200 has
        // yMax 1200, so its top is 1140 from the upper edge.
        return {round2(r.x), round2(screenHeight - r.yMax()), round2(r.width), round2(r.height)};
    };
    for (const BakeryCustomer* c : customers) {
        nlohmann::json order = nlohmann::json::object();
        // Kinds become keys, which relies on an order naming each kind once; a repeat would
        // overwrite the earlier amount.
        for (const auto& [kind, amount] : c->order) order[BakeryProductItem::KindName(kind)] = amount;
        const engine::Image* portrait = c->portrait.Get();
        const BakeryCustomerOrderPrompt* prompt = c->orderPrompt.Get();
        list.push_back({{"order", order},
                        {"served", c->IsCompleted()},
                        {"rect", screenRect(portrait ? &portrait->gameObject() : nullptr)},
                        {"orderRect", screenRect(prompt ? prompt->bubble.Get() : nullptr)}});
    }
    // While the level is undecided, ended is written as null rather than the string "none".
    return {{"remainingMoves", remainingMoves},
            {"currentLetters", currentLetters},
            {"products", products},
            {"customers", list},
            {"stars", stars},
            {"ended", ended == Ending::None ? nlohmann::json(nullptr) : nlohmann::json(EndingName(ended))}};
}

}  // namespace Qorbin
