#pragma once
// Stand-in for the bakery levels: six random letters on the wheel, a move
// counter, no products, no customers and no letter-set check.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Qorbin {

class BakeryManager : public engine::Behaviour {
public:
    // ---- settings ----
    int moveCount = 30;  // moves of a bakery level

    // ---- state ----
    std::string currentLetters;          // the wheel's letters by wheel position (upper case)
    std::string currentMissingLetters;   // letters of the free positions, to be spawned
    int remainingMoves = 30;
    bool initialized = false;

    // The registered instance; null, with a stack trace logged, when none.
    static BakeryManager* instance();

    // First set-up of a bakery level (later calls do nothing): six fresh letters.
    void Initialize();
    // Refills the free wheel positions with random letters.
    void SetCurrentLetters();
    std::string GetCurrentLetters();
    std::string GetCurrentMissinLetters();
    int GetMissinLettersAmount();
    // The wheel position of the spawnIndex-th free position.
    int GetLetterBallIndexOnWheel(int spawnIndex);
    // No letters wait to be spawned and no position is free.
    void ClearCurrentMissingLetter();
    // One move used.
    void UseAMove();
    // After a correct word (stand-in: the used letters stay).
    void ReplaceUsedLetters();
    // Products on letters (stand-in: none).
    void AssignProductsToBalls();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<int> missingLetterBallPositionIndexes;  // free wheel positions, in order

    inline static engine::Handle<BakeryManager> inst_;
};

}  // namespace Qorbin
