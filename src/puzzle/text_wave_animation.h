#pragma once
// The wave title of the success popups ("WELL DONE!"): the text is shown as one
// copy per character that pops in turn (a mexican wave), then a sparkle runs
// along the letters, line by line.
//
// Letters are copies of targetText under its parent, each centred on its
// character; the target itself stays in place, fully transparent. The sparkle
// (vfx) moves in its parent's space, so a popup scaling in does not throw it off.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Qorbin {

class TextWaveAnimation : public engine::Behaviour {
public:
    static constexpr float kLetterStep = 0.04f;     // s between two letters' starts
    static constexpr float kGrowTime = 0.17f;       // s to twice the size
    static constexpr float kSettleTime = 0.23f;     // s back to the size (OutBack)
    static constexpr float kSettleOvershoot = 5;
    static constexpr float kSparkleWait = 0.2f;     // s after the last letter settles
    static constexpr float kLineSweep = 0.75f;      // s for all letters along a line (divided by the count)
    static constexpr float kLineJump = 0.25f;       // s for a jump to the next line (divided by the count)

    engine::Handle<engine::Text> targetText;        // the title to animate
    engine::Handle<engine::GameObject> vfx;         // the sparkle (may be null)
    engine::Sequence vfxMoveSequence;               // the sparkle's current run
    std::vector<engine::Handle<engine::Text>> letters;  // one copy per character of the title
    engine::Color initialColor;                     // the title's colour before it went transparent

    // Starts the wave on `text`: the letters of any earlier text go first.
    void SetText(const std::string& text);
    // Makes the letters of `word` (see the header) and runs MexicanWaveSpawn().
    void CreateLetters(const std::string& word);
    // Letter k shows after 0.04 k s, grows to twice its size in 0.17 s and settles
    // in 0.23 s; when the last one settles the sparkle runs along them.
    void MexicanWaveSpawn();
    // Destroys the letters and stops the wave and the sparkle (hidden).
    void ClearLetters();
    // The text line of letter k (0-based), -1 out of range.
    int LetterLine(int k) const;

protected:
    void OnDestroy() override;

private:
    // Where letter k is, in the sparkle's parent space.
    engine::Vec3 LetterPosition(int k) const;
    void StartSparkle();

    std::vector<int> letterLines_;
    std::vector<engine::Vec3> letterScales_;
    std::vector<engine::Sequence> waves_;
    bool colorTaken_ = false;
};

}  // namespace Qorbin
