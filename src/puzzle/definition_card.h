#pragma once
// The card that tells what a found word means: its headword, the parts of speech
// and the first meanings, each with an example where one exists. A tap on a tile
// of a found answer word opens it (a second tap on a tile two found words share
// shows the other), and so does a tap on a word of the bonus-word list; the close
// button, a tap on the dimming around the card and the back key close it.
//
// The behaviour sits on an object that stays active (it watches the board's taps);
// `view` is the card with its dimming, shown only while open. A word the meanings
// file lacks (or blocks) opens the card with noEntryText.

#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "puzzle/word_definitions.h"
#include "services/event.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Qorbin {

class Tile;

class DefinitionCard : public engine::Behaviour {
public:
    // ---- settings ----
    engine::Handle<engine::GameObject> view;    // the dimming and the card; inactive while closed
    engine::Handle<engine::GameObject> panel;   // the card, which scales in and out and takes its height
    engine::Handle<engine::Image> backdrop;     // the dimming (its alpha fades)
    engine::Handle<engine::Text> title;         // the headword
    engine::Handle<engine::Text> formOf;        // "BAKED is a form of bake", or empty
    engine::Handle<engine::Text> body;          // the meanings, wrapped; shrinks to fit
    float backdropAlpha = 0.6f;
    float bodyFontSize = 46;                    // canvas units; autoSize shrinks it for long entries
    float panelMinHeight = 420;                 // canvas units
    float bodyTop = 170;                        // the body's top below the panel's, canvas units
    float formLineHeight = 70;                  // the body moves down this much under formOf's line
    float bodyBottom = 70;                      // kept free under the body
    float screenMargin = 160;                   // kept free above and below the card
    std::string noEntryText = "This word has no entry in the dictionary.";
    engine::Color partOfSpeechColor = engine::Color::Hex(0x9E2449);
    std::string resourcePath = "Words/definitions";

    static DefinitionCard* instance();

    // Opens the card on `word` (any case); a card already open shows the new word.
    void Open(const std::string& word);
    // Closes with the card's shrink; the wheel comes back if the card held it.
    void Close();
    bool IsOpen() const { return open_; }
    // What the card shows now (nullopt while closed, or when the word has no entry).
    const std::optional<WordDefinition>& shown() const { return shown_; }
    const std::string& shownWord() const { return shownWord_; }

    // The answer word a tap on `tile` shows: a found word through it, the next such
    // word after `previous` when the tile has two; "" when none is found.
    static std::string FoundWordAt(const Tile& tile, const std::string& previous = "");
    // Whether a tap on the board may open the card now: a level in play and not over,
    // the wheel ready (no booster, popup, lesson or board animation holds it) and no
    // interface over the point (screen px, bottom-left origin).
    bool BoardTapAllowed(engine::Vec2 screen) const;

    // The body's rich text for an entry: each part of speech, then its meanings
    // numbered, each example in quotes beneath.
    std::string BodyText(const WordDefinition& d) const;

    // The shared meanings, read on their first lookup.
    WordDefinitions& definitions();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Layout();

    inline static engine::Handle<DefinitionCard> inst_;
    std::optional<WordDefinitions> definitions_;
    std::optional<WordDefinition> shown_;
    std::string shownWord_;
    bool open_ = false;
    bool heldWheel_ = false;     // the card turned the wheel off and gives it back
    std::string lastTileWord_;   // the word the last board tap showed
    engine::Handle<Tile> lastTile_;  // the tile of that tap
    Util::Event::Id levelCompleteListener_ = 0;
};

}  // namespace Qorbin
