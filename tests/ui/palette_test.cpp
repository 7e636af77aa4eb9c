// Every letter colour of the palette against what it stands on: at least the
// 4.5:1 contrast (relative luminance, sRGB) of readable text.

#include "ui/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Qorbin {
namespace {

// Turns an sRGB channel in 0..1 into linear light: a straight line near black, a power curve above
// it. The two pieces meet at about 0.0031 for c = 0.04045, so the result has no jump there.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
// The three weights add up to 1, so white gives 1 and black gives 0. Only r, g and b are read: a
// translucent colour has to be flattened with Over first.
float Luminance(engine::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
// `top` at `alpha` over `under`, in sRGB as the renderer blends.
engine::Color Over(engine::Color top, engine::Color under, float alpha) {
    // Mixes the encoded channels directly, without Linear, because the result has to match the
    // pixel on screen. At alpha 0.9 a channel is nine tenths of `top` and one tenth of `under`.
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
            top.b * alpha + under.b * (1 - alpha)};
}
// The argument order does not matter, as the lighter colour always goes on top of the fraction.
// The result runs from 1 for equal luminances to 21 for black against white.
float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The 0.05 on both sides keeps a black ground from dividing by zero: white on black is 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Pins the helpers to known ratios, so that a failure in the palette table points at a colour and
// not at the formula.
TEST(Palette, ContrastFollowsTheRelativeLuminanceFormula) {
    EXPECT_NEAR(Contrast({0, 0, 0}, {1, 1, 1}), 21, 1e-4);
    // A grey just under the 4.5 limit: its luminance is about 0.184, and 1.05 / 0.234 gives 4.48.
    // An error in the power curve would show here, while black and white would not reveal it.
    EXPECT_NEAR(Contrast(engine::Color::Hex(0x777777), {1, 1, 1}), 4.48f, 0.01f);
}

// Checks the pairs listed here and no others, so a new letter colour or a new ground under an old
// one needs its own row.
TEST(Palette, EveryLetterStandsOutFromItsGround) {
    namespace P = Palette;
    // `ground` is taken as opaque. `what` names the place on screen and is printed when the pair
    // fails.
    struct Pair {
        const char* what;
        engine::Color letter, ground;
    };
    // A ground that runs from one colour to another is listed once for each end, since a letter
    // can pass on one and fail on the other. See-through pills and tracks go through Over with the
    // colour behind them.
    const Pair pairs[] = {
        {"empty and hint tiles", P::kTileLetter, P::kTileFace},
        {"solved tiles", P::kTileLetterSolved, P::kGlaze},
        {"solved tiles, deep end of the glaze", P::kTileLetterSolved, P::kBerryDark},
        {"balls", P::kBallLetter, P::kIcing},
        {"selected balls", P::kBallLetterSelected, P::kGlaze},
        {"the traced word in its bubble", P::kWordLetter, P::kBubble},
        {"flying letters and the bonus word on their rim", P::kWordLetter, P::kWordOutline},
        {"their rim on the wall", P::kWordOutline, P::kWall},
        {"their rim on the lightest wall", P::kWordOutline, P::kCreamLight},
        {"the boosters' + on their mint badges", P::kBadgeMintLetter, P::kBadgeMint},
        {"the praised word on the ribbon's lighter top", P::kRibbonLetter, P::kRibbonBandTop},
        {"the praised word on the ribbon's deep end", P::kRibbonLetter, P::kBerryDark},
        {"the home screen's tagline", P::kTagline, P::kWall},
        {"NEXT GIFT and AREA n on the card", P::kPanelHeading, P::kPanel},
        {"NEXT GIFT and AREA n on the wall's cream", P::kPanelHeading, P::kCream},
        {"Tap to open your gift! on its pill over the bright wall", P::kClaimLetter,
         Over(P::kClaimPill, P::kCreamLight, 0.9f)},
        {"bar numbers on the empty track", P::kChocolate, Over(P::kChocolateDark, P::kPanel, 0.35f)},
        {"bar numbers on the gold fill", P::kChocolate, P::kGold},
        {"bar numbers on the mint fill", P::kChocolate, P::kMint},
        {"Tap to continue on the wall", P::kChocolate, P::kWall},
        {"booster counts on their berry badges", P::kBadgeCountLetter, P::kBadgeCount},
        {"the price on the buy button", P::kBuyLetter, P::kBuyFace},
        {"the meaning card's word", P::kDefinitionTitle, P::kPanel},
        {"the meaning card's parts of speech", P::kDefinitionHeading, P::kPanel},
        {"the meaning card's meanings", P::kDefinitionLetter, P::kPanel},
        {"the price on the buy button's deep end", P::kBuyLetter, P::kBerryDark},
        {"the price on the buy button when coins are short", P::kBuyLetterOff, P::kBuyFaceOff},
        {"the buy popup's title on its card", P::kPanelHeading, P::kPanel},
        {"the buy popup's lines on its card", P::kPopupLetter, P::kPanel},
        {"the Spatula's prompt on its pill over the dimmed wall", P::kPromptLetter,
         Over(P::kPromptPill, P::kCreamLight, 0.9f)},
        {"BONUS LEVEL on the bonus play button", P::kButtonLetter, P::kBonusButton},
        {"Continue on the berry button", P::kButtonLetter, P::kBerry},
        {"BONUS LEVEL COMPLETE! on the card", P::kBonusTitle, P::kPanel},
        {"a tutorial step's line on its card", P::kTutorialLetter, P::kPanel},
        {"the forced word on that card", P::kTutorialWord, P::kPanel},
        {"the bonus coins on the card", P::kChocolate, P::kPanel},
        {"the rate-us question and hints on the card", P::kRateText, P::kPanel},
        {"Rate us and Send feedback on their berry buttons", P::kRateButtonLetter, P::kRateButtonFace},
        {"the same at the buttons' deep end", P::kRateButtonLetter, P::kBerryDark},
        {"Later on its cream pill", P::kRateLaterLetter, P::kRateLaterFace},
        {"a contestant's rank, name and score on the row", P::kCupRowLetter, P::kCupRowFace},
        {"a top-three rank number on the bronze medal", P::kCupRowLetter, P::kCupMedalFace},
        {"the player's row", P::kCupPlayerLetter, P::kCupPlayerFace},
        {"the tournament's countdown on its pill", P::kCupTimerLetter, P::kCupTimerPill},
        {"Race 39 bakers... on the card", P::kCupHeading, P::kPanel},
        {"the tournament's result on its pill", P::kClaimLetter, P::kClaimPill},
        {"the rank on the home button's badge", P::kCreamLight, P::kBerry},
        {"the daily screen's lines and open days on the card", P::kDailyLetter, P::kPanel},
        {"a solved day's number on its disc", P::kDailySolvedLetter, P::kDailySolvedMark},
    };
    for (const Pair& p : pairs) {
        // EXPECT rather than ASSERT, so one run reports every pair that falls short.
        EXPECT_GE(Contrast(p.letter, p.ground), 4.5f) << p.what;
    }
}

}  // namespace
}  // namespace Qorbin
