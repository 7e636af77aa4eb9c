#pragma once
// The small popup listing the level's bonus words (PuzzleManager::BonusWords()).
// The HUD opens it from the bonus-word counter; the coin counter, the back key,
// its close button and a tap on the dimmed backdrop around the panel close it.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Qorbin {

class BonusWordPopup : public engine::Behaviour {
public:
    // ---- settings ----
    engine::Handle<engine::Text> bonusWords;      // the empty bag's message
    engine::Handle<engine::GameObject> wordGrid;  // the words' grid: one label each, laid out in its rect
    engine::Handle<engine::GameObject> popupBg;   // the panel that scales in and out
    engine::Handle<engine::Image> backdrop;       // optional full-screen dimming behind the panel
    float backdropAlpha = 0.55f;                  // the dimming's alpha once shown
    std::string emptyText = "No bonus words yet"; // shown for an empty bag

    // What the close button and a tap on the backdrop run (the HUD sets it).
    std::function<void()> onCloseRequested;
    // What a tap on one of the listed words runs, with the word as listed.
    std::function<void(const std::string&)> onWordTapped;

    // Lays the words of the bag's text ("*GEM *GAME ") out in the grid, one label
    // each (a button: a tap runs onWordTapped), in columns read left to right; an
    // empty list shows emptyText.
    void Initialize(const std::string& words);
    // The words of the bag's text, without their marks.
    static std::vector<std::string> SplitWords(const std::string& words);
    // Panel scale set to 0, then to 1 in 0.25 s (OutBack); the backdrop fades in alongside.
    engine::Sequence AppearAnim();
    // Panel to scale 0 in 0.2 s; the backdrop fades out alongside.
    engine::Sequence DisappearAnim();
    // The close button or the backdrop was tapped.
    void RequestClose();

private:
    static constexpr float kCellHeight = 130;     // a finger's target at 1080-wide scale
    static constexpr float kWordSize = 54;
    static constexpr float kMinGridHeight = 300;  // the panel as made: 500 tall
    static constexpr float kPanelChrome = 200;    // the panel's height beyond its grid
    static constexpr float kGridTop = 150;        // from the panel's top edge to the grid's
    static constexpr float kMadeHalf = 250;
    static constexpr float kTopClearance = 185;   // below the coin counter
    static constexpr float kFootClearance = 20;
    // Sizes the panel for `rows` rows of words, moving its title and close button with its top.
    void FitPanelToGrid(int rows);
    std::map<std::string, float> topOffsets_;  // each top child's distance below the top edge, as made
};

}  // namespace Qorbin
