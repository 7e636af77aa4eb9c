#include "bakery/bakery_manager.h"

#include "engine/core/random.h"
#include "services/singleton.h"

namespace Qorbin {

namespace {
constexpr int kWheelSize = 6;
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}  // namespace

BakeryManager* BakeryManager::instance() { return Util::FindInstance(inst_, ""); }

void BakeryManager::Awake() { inst_ = this; }

void BakeryManager::OnDestroy() {
    if (inst_.Get() == this) inst_.Reset();
}

void BakeryManager::Initialize() {
    if (initialized) return;
    Util::LogOnce("BakeryManager stand-in: random letters and a move counter; no products, customers or word check");
    initialized = true;
    remainingMoves = moveCount;
    currentLetters.clear();
    missingLetterBallPositionIndexes.clear();
    for (int i = 0; i < kWheelSize; ++i) missingLetterBallPositionIndexes.push_back(i);
    SetCurrentLetters();
}

void BakeryManager::SetCurrentLetters() {
    if (currentLetters.size() != std::size_t(kWheelSize)) currentLetters.assign(kWheelSize, ' ');
    currentMissingLetters.clear();
    for (int position : missingLetterBallPositionIndexes) {
        char letter = kAlphabet[engine::Random::Shared().Range(0, 26)];
        currentLetters[std::size_t(position)] = letter;
        currentMissingLetters.push_back(letter);
    }
}

std::string BakeryManager::GetCurrentLetters() { return currentLetters; }
std::string BakeryManager::GetCurrentMissinLetters() { return currentMissingLetters; }
int BakeryManager::GetMissinLettersAmount() { return int(currentMissingLetters.size()); }

int BakeryManager::GetLetterBallIndexOnWheel(int spawnIndex) {
    if (spawnIndex < 0 || spawnIndex >= int(missingLetterBallPositionIndexes.size())) return spawnIndex;
    return missingLetterBallPositionIndexes[std::size_t(spawnIndex)];
}

void BakeryManager::ClearCurrentMissingLetter() {
    currentMissingLetters.clear();
    missingLetterBallPositionIndexes.clear();
}

void BakeryManager::UseAMove() {
    if (remainingMoves > 0) remainingMoves -= 1;
}

void BakeryManager::ReplaceUsedLetters() {
    Util::LogOnce("BakeryManager stand-in: used letters are not replaced");
}

void BakeryManager::AssignProductsToBalls() {}

}  // namespace Qorbin
