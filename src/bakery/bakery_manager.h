#pragma once
// The bakery level: six random letters on the wheel that always allow at least
// five common words, any dictionary word counting and costing one of 30 moves,
// used letters replaced in place, pastry products riding on up to four letters,
// and the customers who ordered them. The level is won once every customer is
// served; out of moves first, the "Out of moves" dialog offers a fresh start or
// the way home.
//
// Life of a bakery level: PrepareLevel (the level controller, when the level is
// generated: fresh moves, stars and orders) -> Initialize (when the wheel is
// placed: letters, customers, counters) -> words (UseAMove, ReplaceUsedLetters,
// deliveries) -> an ending (won / out of moves) -> OnLevelClose (leaving).
//
// Files: bakery_manager.cpp (set-up, moves, ending, dump), bakery_manager_letters.cpp
// (the letter set, its check and the random letters), bakery_manager_products.cpp
// (products, customers, counters, stars), bakery_layout.cpp (the counter and the HUD
// counters, the templates).

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bakery/anagram_index.h"
#include "bakery/bakery_customer.h"
#include "bakery/bakery_product_item.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Qorbin {

class BakeryLetterBall;
class LetterBall;
class UICounter;

class BakeryManager : public engine::Behaviour {
public:
    enum class Ending { None, Won, OutOfMoves };

    static constexpr int kMoves = 30;              // moves of every bakery level
    static constexpr int kShortestWord = 3;        // shorter traces are slips: ignored, no move spent
    static constexpr int kDefaultMaxDraws = 10000;  // letter draws before the fallback set
    // Letter sets known to allow at least five common words (checked by a test).
    static const std::vector<std::string>& FallbackLetterSets();

    // ---- settings ----
    std::vector<engine::Vec2> customerPositions;     // one per customer, canvas units from the counter's centre
    engine::Handle<UICounter> starCounter;           // the HUD's star counter
    engine::Handle<UICounter> moveCounter;           // the HUD's move counter
    std::string starCollectible = "Bakery/Star";     // the flying star's template
    engine::Handle<engine::GameObject> customerLayer;  // UI parent of the customers
    engine::Handle<engine::GameObject> productLayer;   // UI parent of products and flying stars
    engine::Handle<engine::GameObject> counterRoot;    // the counter, shown in bakery levels
    engine::Handle<engine::GameObject> counterFront;   // the counter's front panel, over the customers
    int targetWordLengthForBakery = 6;
    int productAmount = 4;
    int wordTargetNumber = 5;
    int maxLetterDraws = kDefaultMaxDraws;
    float endingDelay = 0.6f;  // seconds between the last landing and the ending

    // ---- state ----
    int remainingMoves = kMoves;
    bool initialized = false;
    bool active = false;                       // a bakery level is on screen
    int levelNumber = 0;
    std::vector<BakeryOrder> levelOrders;      // the level's customers' orders
    std::vector<BakeryCustomer*> customers;    // in creation order
    std::string currentLetters;                // the wheel's letters by wheel position (upper case)
    std::string currentMissingLetters;         // letters just drawn for the free positions, in their order
    std::vector<int> missingLetterBallPositionIndexes;   // free wheel positions, in the order freed
    std::vector<BakeryLetterBall*> letterBallsToBeCleared;  // used by the last correct word
    std::vector<BakeryLetterBall*> letterBalls;             // on the wheel now
    std::vector<BakeryLetterBall*> ballsWithProduct;
    std::vector<ItemType> currentItems;        // product kinds now on the wheel
    int stars = 0;                             // stars earned in this level (booked as they leave)
    int starsInFlight = 0;                     // stars promised and not yet landed
    int productsInFlight = 0;                  // products on their way to a customer
    Ending ended = Ending::None;
    int fallbackCount = 0;                     // refills that reached maxLetterDraws
    bool lastRefillUsedFallback = false;

    inline static std::string charList = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    inline static std::string onePercentList = "QJZX";
    inline static std::string sixPercentList = "KWYF";
    inline static std::string elevenPercentList = "E";
    inline static std::string thirteenPercentList = "BGHMP";
    inline static std::string twentythreePercentList = "DUCLS";
    inline static std::string fourtyfourPercentList = "ARIOTN";

    // The registered instance; null, with a stack trace logged, when none.
    static BakeryManager* instance();
    // The registered instance or null, quietly (for callers in every kind of level).
    static BakeryManager* Existing();

    // ---- the level ----
    // A bakery level is being generated: fresh moves, stars, letters and the orders of
    // "Levels/level" + number (default orders when it has none).
    void PrepareLevel(int number);
    // First set-up of the level (later calls do nothing until the next PrepareLevel):
    // six letters, the customers, the counters.
    void Initialize();
    // The level is left (home, or after it was won): customers, products and counters go.
    void OnLevelClose();
    // "Try again": the wheel, the customers and the moves start afresh.
    void RestartLevel();
    // Decides the ending once nothing is on its way: every customer served -> won;
    // no moves left -> out of moves.
    void CheckLevelEnd();

    // ---- letters (bakery_manager_letters.cpp) ----
    void SetCurrentLetters();
    void SetCurrentMissingLetters();
    // Draws (wordLength - existing) uniform letters into outLetters; true when they and
    // existingLetter allow at least wordTargetNumber common words.
    bool ShowPossibleWords(int wordLength, const std::string& existingLetter, std::string& outLetters);
    // Every ordered selection of `count` characters of `source` (repeats included).
    static void Permutate(const std::string& source, int count, const std::function<void(const std::string&)>& yield);
    static std::vector<std::string> Permutate(const std::string& source, int count);
    // One random letter: uniform over A-Z, or weighted by the tiers (never V).
    static std::string RandomLetter(bool absoluteRandom);
    // The level's own stream for letters and products, forked from the shared source when the
    // level is prepared, so draws made elsewhere during play never change a bakery board.
    static engine::Random& Draws();
    std::string GetCurrentLetters() const { return currentLetters; }
    std::string GetCurrentMissinLetters() const { return currentMissingLetters; }
    int GetMissinLettersAmount() const { return int(currentMissingLetters.size()); }
    int GetLetterBallIndexOnWheel(int spawnIndex) const;
    void ClearCurrentMissingLetter();
    void AddToLetterBalls(BakeryLetterBall* ball);
    void RemoveFromLetterBalls(BakeryLetterBall* ball);
    // A letter object is going away: no list keeps pointing at it.
    void ForgetLetterBall(BakeryLetterBall* ball);
    void AddLetterBallToBeCleared(BakeryLetterBall* ball);
    void UseAMove();
    void ReplaceUsedLetters();
    // The anagram index over the common words, built on first use (once per run).
    static AnagramIndex& Index();
    // Builds the index from `words` now (tests; the game builds it from the dictionary).
    static void BuildIndex(const std::vector<std::string>& words);

    // ---- products, customers, counters (bakery_manager_products.cpp) ----
    void AssignProductsToBalls();
    void CollectReadyProductAndMatch(BakeryProductItem* product, BakeryLetterBall* letter);
    void CreateCustomers();
    void CounterSwipeDown();
    void CounterSwipeUp();
    UICounter* GetStarCounter() const;
    const std::string& GetStarCollectible() const { return starCollectible; }
    // A star is promised (spawned later by a customer).
    void StarOnItsWay() { ++starsInFlight; }
    // A star leaves `from` (UI world position, screen pixels) for the star counter.
    void SpawnStar(engine::Vec3 from);
    // The wheel's letters take touches (false once the level has ended).
    void SetWheelActive(bool on);

    // Each customer's portrait and order bubble on screen (px, bottom-left origin), as
    // they stand once grown in: a customer still stepping up counts at its full size.
    std::vector<engine::Rect> CustomerScreenRects() const;

    // ---- the dump section "bakery": null outside a bakery level ----
    nlohmann::json DumpState() const;
    static const char* EndingName(Ending e);

    // ---- the layout (bakery_layout.cpp) ----
    // The templates: "BakeryLetterBall", the customer, prompt line, product and star
    // objects, the "Out of moves" dialog.
    static void RegisterTemplates(engine::Scene& scene);
    // The counter with its customers' layer, the products' layer and the move and
    // star counters, under the HUD canvas `root`; wired to this manager.
    void BuildLayout(engine::Scene& scene, engine::GameObject* root);
    // Places the counter and sizes the customers for the canvas's height: the
    // tallest order bubble below the move counter, the counter above the wheel,
    // shrunk where the band between them is short (tablets).
    void FitToScreen();
    float fittedCanvasHeight = 0;  // the canvas height FitToScreen last laid out for
    float customerScale = 1;       // the customers' and the counter's scale it chose

protected:
    void Awake() override;
    void OnDestroy() override;
    // A screen that changes shape in a level (a resized window) gets the scene laid out again.
    void LateUpdate() override;

private:
    void ResetLevelState();
    void DestroyCustomers();
    void ShowEnding();

    inline static engine::Handle<BakeryManager> inst_;
};

}  // namespace Qorbin
