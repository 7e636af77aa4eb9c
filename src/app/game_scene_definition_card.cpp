// The meaning card of the level screen: the dialogs' dimming over the whole screen
// (a tap on it closes the card) and a cream card in the middle with the word, the
// line "BAKED is a form of bake" when the word is an inflection, its close button
// and the meanings, which wrap and shrink rather than leave the card.

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/script_extensions.h"
#include "app/state_dump.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "profile/sound_manager.h"
#include "puzzle/definition_card.h"
#include "ui/dialog_parts.h"

namespace Qorbin::App {

namespace P = Palette;

namespace {

// Pins `rt` to its parent's top edge: `y` canvas units below it, centred across.
void PinTop(engine::RectTransform* rt, float y) {
    // Both anchors on the parent's top middle make the position an offset from that edge. With the
    // pivot at the top too, `y` measures to the element's own top, so a change of height moves
    // only its bottom. Up is positive, hence the minus.
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, -y});
}

}  // namespace

// The DefinitionCard sits on the holder and only the view below it is switched off, so the
// behaviour's own object stays active while the card is hidden. Returns the card with its parts
// wired and the view closed.
DefinitionCard* BuildDefinitionCard(engine::Scene& scene, engine::GameObject* root) {
    auto* holder = engine::RectTransform::Create(scene, "definitionCardHolder", root);
    holder->Stretch();
    auto* card = holder->gameObject().AddBehaviour<DefinitionCard>();

    engine::RectTransform* view = DialogParts::ModalRoot(scene, "definitionCardView", &holder->gameObject());
    // Relies on ModalRoot making the dimming its first child, with an Image on it; another child
    // order would turn the wrong object into the closing button.
    engine::GameObject* backdropObject = view->gameObject().child(0);
    backdropObject->SetName("definitionCardBackdrop");
    auto* backdrop = backdropObject->GetBehaviour<engine::Image>();
    auto* backdropButton = backdropObject->AddBehaviour<engine::Button>();

    // The text widths derive from this one: 600 for the title, 740 for the form line and 820 for
    // the meanings.
    constexpr float kWidth = 940;
    auto* panelRect = Make(scene, "definitionCard", &view->gameObject(), {0.5f, 0.5f}, {0, 0}, {kWidth, 720});
    engine::Image* panel = AddImage(panelRect, "Sprites/UI/panel");
    panel->type = engine::Image::Type::Sliced;
    panel->border = {64, 64, 64, 64};
    panel->pixelsPerUnit = 0.75f;
    // The card takes its own taps, so only the dimming around it closes it.
    panel->raycastTarget = true;
    engine::GameObject* body = &panelRect->gameObject();

    // Centred, the 600 units leave 170 free at each side, which keeps a long word away from the
    // close button in the right corner.
    engine::Text* title = DialogParts::BoldLabel(scene, "definitionWord", body, {0, 0}, {kWidth - 340, 110}, 76,
                                                 P::kDefinitionTitle);
    title->autoSize = true;
    // Replaces the {0, 0} position given at creation. The title takes 50 to 160 below the card's
    // top, and the form line starts at 165.
    PinTop(title->gameObject().GetBehaviour<engine::RectTransform>(), 50);
    engine::Text* formOf = DialogParts::Label(scene, "definitionForm", body, {0, 0}, {kWidth - 200, 56}, 40,
                                              P::kDefinitionLetter);
    formOf->autoSize = true;
    formOf->raycastTarget = false;
    PinTop(formOf->gameObject().GetBehaviour<engine::RectTransform>(), 165);

    engine::Button* closeButton = DialogParts::CloseButton(scene, body, {0, 0}, "definitionClose");
    auto* closeRect = closeButton->gameObject().GetBehaviour<engine::RectTransform>();
    // Anchored to the top right corner, so the button keeps its distance from it if the card's
    // size changes. Half its size plus 40 leaves a 40 unit gap at both edges, given a centred
    // pivot.
    closeRect->SetAnchors({1, 1}, {1, 1});
    closeRect->SetAnchoredPosition({-40 - DialogParts::kCloseSize / 2, -40 - DialogParts::kCloseSize / 2});

    engine::Text* meanings = DialogParts::Label(scene, "definitionText", body, {0, 0}, {kWidth - 120, 300}, 46,
                                                P::kDefinitionLetter);
    meanings->SetFont(kRegularFont);
    meanings->hAlign = engine::HAlign::Left;
    meanings->vAlign = engine::VAlign::Top;
    meanings->wrap = true;
    meanings->minSize = 26;
    meanings->raycastTarget = false;
    // The same start as `bodyTop` below, for a card without a form line; the form line's own box
    // runs from 165 to 221.
    PinTop(meanings->gameObject().GetBehaviour<engine::RectTransform>(), 170);

    card->view = &view->gameObject();
    card->panel = body;
    card->backdrop = backdrop;
    card->title = title;
    card->formOf = formOf;
    card->body = meanings;
    card->partOfSpeechColor = P::kDefinitionHeading;
    // Must match the pin of the meanings above. One form line further down is 170 + 70 = 240,
    // which clears the form line's end at 221.
    card->bodyTop = 170;
    card->formLineHeight = 70;
    // The listeners hold a handle, not the pointer, so a click that comes after the card is
    // destroyed finds null and does nothing.
    engine::Handle<DefinitionCard> self(card);
    for (engine::Button* button : {backdropButton, closeButton}) {
        button->onClick.AddListener([self] {
            // Without a SoundManager the click is silent, but the card still closes.
            if (SoundManager* sound = SoundManager::instance()) sound->PlayButtonClick();
            if (DefinitionCard* c = self.Get()) c->Close();
        });
    }
    // Switched off last, once every part is built and wired, so the card starts closed.
    view->gameObject().SetActive(false);
    return card;
}

// Both lambdas capture nothing and ask for the current card when they run, so they may be
// registered before a card exists.
void RegisterDefinitionDump() {
    StateDump::Register("definition", [] {
        DefinitionCard* card = DefinitionCard::instance();
        // A closed card gives null just as a missing one does, so a script can't tell the two
        // apart here.
        if (!card || !card->IsOpen()) return nlohmann::json(nullptr);
        nlohmann::json entries = nlohmann::json::array();
        const auto& shown = card->shown();
        // `shown` is empty when the word has no entry: the section then has `found` false, no
        // entries, and the word itself as its headword.
        if (shown) {
            for (const WordSense& sense : shown->entries) {
                nlohmann::json meanings = nlohmann::json::array();
                for (const WordMeaning& m : sense.meanings) {
                    meanings.push_back({{"text", m.text}, {"example", m.example}});
                }
                entries.push_back({{"partOfSpeech", sense.partOfSpeech}, {"meanings", meanings}});
            }
        }
        return nlohmann::json{{"word", card->shownWord()},
                              {"headword", shown ? shown->headword : card->shownWord()},
                              {"found", shown.has_value()},
                              {"entries", entries}};
    });
    // A development aid for looking at any word's card (long entries, inflections).
    ScriptExtensions::Register(
        "define", {"define WORD",
                   [](const ScriptExtension::Args& args) -> std::string {
                       return args.size() == 1 ? "" : "define needs one WORD";
                   },
                   [](const ScriptExtension::Args& args, ScriptRunner& run) {
                       // Looked up when the command runs, so a scene without a card fails the
                       // script with a message instead of dereferencing null.
                       DefinitionCard* card = DefinitionCard::instance();
                       if (!card) return ExtensionResult::Fail("define: no meaning card in this scene");
                       card->Open(args[0]);
                       // One frame passes after opening, so the script's next command sees the
                       // card after a scene step.
                       run.RunFrames(1);
                       return ExtensionResult{};
                   }});
}

// Takes back both registrations; a name added above needs its counterpart here.
void UnregisterDefinitionDump() {
    StateDump::Unregister("definition");
    ScriptExtensions::Unregister("define");
}

}  // namespace Qorbin::App
