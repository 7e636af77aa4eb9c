#pragma once
// The one palette of the game: the colours scripts/make-art draws the sprites
// with (its --check holds the two lists together), and the colours of every
// letter the player reads, each named with what it stands on.

#include "engine/core/math.h"

namespace Qorbin::Palette {

constexpr engine::Color kCreamLight = engine::Color::Hex(0xFFF6E6);
constexpr engine::Color kCream = engine::Color::Hex(0xF6E3C4);
constexpr engine::Color kCreamDark = engine::Color::Hex(0xEBCB9B);
constexpr engine::Color kCaramel = engine::Color::Hex(0xD9893A);
constexpr engine::Color kCaramelDark = engine::Color::Hex(0xB96B24);
constexpr engine::Color kChocolate = engine::Color::Hex(0x5B3A26);
constexpr engine::Color kChocolateDark = engine::Color::Hex(0x3D2619);
constexpr engine::Color kBerry = engine::Color::Hex(0xC8345E);
constexpr engine::Color kBerryLight = engine::Color::Hex(0xE8668A);
constexpr engine::Color kBerryDark = engine::Color::Hex(0x9E2449);
constexpr engine::Color kMint = engine::Color::Hex(0x7CC6A6);
constexpr engine::Color kGold = engine::Color::Hex(0xF2B632);

// What letters stand on: the fill of the sprite under them. A gradient is
// named by the end nearest the letters' own lightness (least contrast).
constexpr engine::Color kTileFace = kCream;        // empty and hint tiles (cream-light to cream)
constexpr engine::Color kIcing = kCream;           // unselected balls (white to cream)
constexpr engine::Color kGlaze = kBerry;           // solved tiles, selected balls (berry to berry-dark)
constexpr engine::Color kBubble = kChocolate;      // the pill behind the traced word
constexpr engine::Color kWall = kCream;            // the wall and plate the letters fly over

// The letters.
constexpr engine::Color kTileLetter = kChocolate;          // on kTileFace
constexpr engine::Color kTileLetterSolved = kCreamLight;   // on kGlaze
constexpr engine::Color kBallLetter = kChocolate;          // on kIcing
constexpr engine::Color kBallLetterSelected = kCreamLight; // on kGlaze
constexpr engine::Color kWordLetter = kGold;               // the traced word, in its bubble and in flight
constexpr engine::Color kWordOutline = kChocolateDark;     // rims kWordLetter, so it reads on kWall too
constexpr float kWordOutlineWidth = 5;                     // canvas units

// The HUD's and the popups' own text.
constexpr engine::Color kBadgeMint = kMint;                // the boosters' "+" badges
constexpr engine::Color kBadgeMintLetter = kChocolateDark; // on kBadgeMint
constexpr engine::Color kRibbonBandTop = kBerry;           // the praise ribbon's band, its lighter top (berry to berry-dark)
constexpr engine::Color kRibbonLetter = kCreamLight;       // the praised word on kRibbonBandTop
constexpr engine::Color kTagline = kChocolate;             // "a word bakery" on kWall
constexpr engine::Color kPanel = kCreamLight;              // the success popup's card
constexpr engine::Color kPanelHeading = kBerryDark;        // NEXT GIFT and AREA n on kPanel (and on kWall)
constexpr engine::Color kClaimPill = kChocolateDark;       // the pill under "Tap to open your gift!"
constexpr engine::Color kClaimLetter = kCreamLight;        // on kClaimPill
constexpr engine::Color kBadgeCount = kBerry;              // the boosters' count badges
constexpr engine::Color kBadgeCountLetter = kCreamLight;   // on kBadgeCount
constexpr engine::Color kBuyFace = kBerry;                 // the buy button, coins enough (berry to berry-dark)
constexpr engine::Color kBuyLetter = kCreamLight;          // its price on kBuyFace
constexpr engine::Color kBuyFaceOff = kCreamDark;          // the buy button, coins short
constexpr engine::Color kBuyLetterOff = kChocolate;        // its price on kBuyFaceOff
constexpr engine::Color kPopupLetter = kChocolate;         // the buy popup's "x3" and caption on kPanel
constexpr engine::Color kPromptPill = kChocolateDark;      // the pill under the Spatula's prompt (0.9 alpha)
constexpr engine::Color kPromptLetter = kCreamLight;       // on kPromptPill
constexpr engine::Color kBonusButton = kChocolate;         // the play button before a bonus level (its face)
constexpr engine::Color kButtonLetter = kCreamLight;       // on the play buttons: kBonusButton, kBerry
constexpr engine::Color kBonusTitle = kBerry;              // BONUS LEVEL COMPLETE! on kPanel
constexpr engine::Color kRateText = kChocolate;            // the rate-us popup's question and hints on kPanel
constexpr engine::Color kRateButtonFace = kBerry;          // its berry answer buttons (berry to berry-dark)
constexpr engine::Color kRateButtonLetter = kCreamLight;   // on kRateButtonFace
constexpr engine::Color kRateLaterFace = kCream;           // its quiet "Later" pill
constexpr engine::Color kRateLaterLetter = kChocolate;     // on kRateLaterFace
constexpr engine::Color kDefinitionTitle = kBerryDark;     // the meaning card's word on kPanel
constexpr engine::Color kDefinitionHeading = kBerryDark;   // its parts of speech on kPanel
constexpr engine::Color kDefinitionLetter = kChocolate;    // its meanings and examples on kPanel

// The daily screen.
constexpr engine::Color kDailyLetter = kChocolate;         // its lines and the open days on kPanel
constexpr engine::Color kDailySolvedMark = kBerry;         // the disc of a solved day (Sprites/UI/badge's fill)
constexpr engine::Color kDailySolvedLetter = kCreamLight;  // a solved day's number on kDailySolvedMark
constexpr engine::Color kDailyTodayRing = kCaramel;        // the ring round today (no letter on it)

// The Zere'z Ozi dialog and its leaderboard.
constexpr engine::Color kCupRowFace = kCreamLight;         // a contestant's row
constexpr engine::Color kCupPlayerFace = kGold;            // the player's row
constexpr engine::Color kCupMedalFace = kCaramel;          // the palest part of the darkest medal (bronze)
constexpr engine::Color kCupRowLetter = kChocolateDark;    // rank, name and score on kCupRowFace and kCupMedalFace
constexpr engine::Color kCupPlayerLetter = kChocolateDark; // on kCupPlayerFace
constexpr engine::Color kCupListWell = kCreamDark;         // behind the rows
constexpr engine::Color kCupTimerPill = kBerry;            // the countdown's pill
constexpr engine::Color kCupTimerLetter = kCreamLight;     // on kCupTimerPill
constexpr engine::Color kCupHeading = kBerryDark;          // "Race 39 bakers..." on kPanel
constexpr engine::Color kTutorialDim = kChocolateDark.WithAlpha(0.78f);  // the tutorial's dimming
constexpr engine::Color kTutorialLetter = kChocolate;      // a tutorial step's line on kPanel
constexpr engine::Color kTutorialWord = kBerryDark;        // the forced word in that line, on kPanel

}  // namespace Qorbin::Palette
