/*
 * Turns the bag's text into a grid of tappable words and sizes the panel around them. Initialize
 * splits the text, clears the old cells, picks the columns and has the panel fitted before it
 * measures a cell, because the fitting sets the grid's height. The two animation methods build
 * sequences for the caller, and taps leave through onWordTapped and onCloseRequested, so the popup
 * neither closes nor destroys itself.
 */
#include "puzzle/bonus_word_popup.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace Qorbin {

// Splits at whitespace and drops leading asterisks: "*GEM *GAME " gives GEM and GAME. A piece made
// only of asterisks is skipped.
std::vector<std::string> BonusWordPopup::SplitWords(const std::string& words) {
    std::vector<std::string> out;
    std::istringstream in(words);
    std::string word;
    while (in >> word) {
        const std::size_t start = word.find_first_not_of('*');
        if (start != std::string::npos) out.push_back(word.substr(start));
    }
    return out;
}

void BonusWordPopup::Initialize(const std::string& words) {
    const std::vector<std::string> list = SplitWords(words);
    if (engine::Text* text = bonusWords.Get()) text->SetText(list.empty() ? emptyText : "");
    engine::GameObject* grid = wordGrid.Get();
    if (!grid) return;
    // Detaching is what shortens the child list and ends the loop, whenever Destroy takes effect.
    while (grid->childCount() > 0) {
        engine::GameObject* old = grid->child(0);
        old->SetParent(nullptr, false);
        scene().Destroy(old);
    }
    auto* area = grid->GetBehaviour<engine::RectTransform>();
    if (list.empty() || !area) {
        FitPanelToGrid(0);
        return;
    }
    // A word takes a tap (its meaning), so each cell is a finger tall: three columns
    // while they take four rows, then four, then five; the panel grows with the rows
    // as far as the screen allows, and only beyond that do the rows squeeze.
    const int n = int(list.size());
    // 12 words make 3 columns of 4 rows, 13 make 4 by 4, 28 make 4 by 7 and 29 make 5 by 6; a
    // part-filled last row counts as a row.
    const int columns = n <= 12 ? 3 : n <= 28 ? 4 : 5;
    const int rows = (n + columns - 1) / columns;
    FitPanelToGrid(rows);
    // Read only after the fitting, or the cells would be sized for the previous list's grid.
    const engine::Rect r = area->rect();
    const float cellW = r.width / float(columns);
    const float cellH = std::min(kCellHeight, r.height / float(rows));
    for (int i = 0; i < n; ++i) {
        const int row = i / columns, column = i % columns;
        engine::RectTransform* cell = engine::RectTransform::Create(scene(), "bonusWord" + std::to_string(i), grid);
        cell->SetAnchors({0.5f, 1}, {0.5f, 1});
        cell->SetSizeDelta({cellW - 12, cellH});
        // Measured from the grid's top middle: with a width of 600 and 3 columns the centres lie
        // at -200, 0 and 200, the first row half a cell down.
        cell->SetAnchoredPosition({(float(column) + 0.5f) * cellW - r.width / 2, -(float(row) + 0.5f) * cellH});
        auto* label = cell->gameObject().AddBehaviour<engine::Text>();
        if (engine::Text* style = bonusWords.Get()) {
            label->SetColor(style->color());
            label->SetFont(style->font());
        }
        label->fontSize = std::min(cellH * 0.72f, kWordSize);
        label->autoSize = true;
        label->hAlign = engine::HAlign::Center;
        label->vAlign = engine::VAlign::Middle;
        label->SetText(list[std::size_t(i)]);
        // The whole cell takes the tap, not only the letters' boxes.
        label->raycastTarget = true;
        auto* button = cell->gameObject().AddBehaviour<engine::Button>();
        // The handle and the copied word let the listener outlive both the popup and the local
        // list.
        engine::Handle<BonusWordPopup> self(this);
        button->onClick.AddListener([self, word = list[std::size_t(i)]] {
            BonusWordPopup* p = self.Get();
            if (p && p->onWordTapped) p->onWordTapped(word);
        });
    }
}

// On a 2340-tall canvas with the panel centred, 4 rows give a grid of 520 and a panel of 720.
// There the grid stops at 1770, so 14 rows (1820) squeeze to about 126 each.
void BonusWordPopup::FitPanelToGrid(int rows) {
    engine::GameObject* grid = wordGrid.Get();
    engine::GameObject* panel = popupBg.Get();
    auto* gridRect = grid ? grid->GetBehaviour<engine::RectTransform>() : nullptr;
    auto* panelRect = panel ? panel->GetBehaviour<engine::RectTransform>() : nullptr;
    auto* parentRect = panel && panel->parent() ? panel->parent()->GetBehaviour<engine::RectTransform>() : nullptr;
    if (!gridRect || !panelRect) return;
    // The panel's centre stays; its top keeps below the coin counter, its foot on the screen.
    const float canvasHalf = parentRect ? parentRect->rect().height / 2 : 1170;
    const float centre = panelRect->anchoredPosition().y;
    // The panel grows equally up and down from its centre, so the tighter side sets the limit.
    const float roomHalf = std::min(canvasHalf - kTopClearance - centre, canvasHalf - kFootClearance + centre);
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires;
    // on a very short canvas the minimum height wins over the clearances.
    const float gridHeight = std::clamp(float(rows) * kCellHeight, kMinGridHeight,
                                        std::max(kMinGridHeight, 2 * roomHalf - kPanelChrome));
    const float half = (gridHeight + kPanelChrome) / 2;
    panelRect->SetSizeDelta({panelRect->sizeDelta().x, 2 * half});
    // The grid hangs under the title, which rides the panel's top edge with the close button.
    gridRect->SetSizeDelta({gridRect->sizeDelta().x, gridHeight});
    gridRect->SetAnchoredPosition({gridRect->anchoredPosition().x, half - kGridTop - gridHeight / 2});
    for (std::size_t i = 0; i < panel->childCount(); ++i) {
        engine::GameObject* child = panel->child(i);
        auto* rt = child->GetBehaviour<engine::RectTransform>();
        if (!rt) continue;
        if (child == grid || child == (bonusWords.Get() ? &bonusWords.Get()->gameObject() : nullptr)) continue;
        // Header and close button keep their height under the panel's top edge, as made for 500.
        auto found = topOffsets_.find(child->name());
        // Measured once, before the first move, and kept by name, so these children need distinct
        // names. A child made at y 200 has offset 50 and goes to 310 when half is 360; measuring
        // again after that would give a wrong offset.
        if (found == topOffsets_.end()) found = topOffsets_.emplace(child->name(), kMadeHalf - rt->anchoredPosition().y).first;
        rt->SetAnchoredPosition({rt->anchoredPosition().x, half - found->second});
    }
    if (engine::Text* empty = bonusWords.Get()) {
        if (auto* rt = empty->gameObject().GetBehaviour<engine::RectTransform>())
            rt->SetAnchoredPosition({rt->anchoredPosition().x, half - kGridTop - rt->sizeDelta().y / 2});
    }
}

engine::Sequence BonusWordPopup::AppearAnim() {
    engine::Sequence s = engine::Tweens::NewSequence();
    if (engine::GameObject* bg = popupBg.Get()) {
        // Set at once, not by the sequence, so the panel is not seen at full size first.
        bg->transform().SetLocalScale(0.0f);
        s.Append(engine::Tweens::Scale(bg, 1.0f, 0.25f).SetEase(engine::Ease::OutBack));
    }
    if (engine::Image* dim = backdrop.Get()) {
        dim->SetColor(dim->color().WithAlpha(0));
        s.Insert(0, engine::UiTweens::Fade(dim, backdropAlpha, 0.25f));
    }
    return s;
}

engine::Sequence BonusWordPopup::DisappearAnim() {
    engine::Sequence s = engine::Tweens::NewSequence();
    if (engine::GameObject* bg = popupBg.Get()) s.Append(engine::Tweens::Scale(bg, 0.0f, 0.2f));
    if (engine::Image* dim = backdrop.Get()) s.Insert(0, engine::UiTweens::Fade(dim, 0, 0.2f));
    return s;
}

// Without a callback a tap does nothing.
void BonusWordPopup::RequestClose() {
    if (onCloseRequested) onCloseRequested();
}

}  // namespace Qorbin
