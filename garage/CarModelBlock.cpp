/*
 * Fills one car block from the model's data and keeps its frame, line and price tag in step with
 * whether the car is selected and owned. Construct sorts the model by how it is obtained, and
 * UpdatePriceTag then decides from that and from ownership what the tag shows. Taps are only
 * reported: the frame changes when Select or Deselect is called.
 */
#include "garage/CarModelBlock.h"

#include <string>
#include <variant>

#include "core/CarModelData.h"
#include "core/ILocalizationService.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/FittedTexts.h"

namespace CodeBase::Garage {

namespace {
constexpr const char* ChallengeTagKey = "trials.result.challenge_tag";
}

void CarModelBlock::Construct(const StaticData::CarModelData& modelData, bool purchased, Engine::SpritePtr icon,
    Services::Localization::ILocalizationService& localization, SelectCallback selectModelCallback)
{
    FetchComponents();
    _purchased = purchased;
    _selectModelCallback = std::move(selectModelCallback);
    _localization = &localization;
    _modelId = modelData.CarModel;
    if (Engine::Image* line = _bottomLine.Get()) {
        line->SetColor(modelData.CategoryColor());
        line->GetObject()->SetActive(purchased);
    }
    if (Engine::Image* picture = _carModelIcon.Get()) {
        // Passed on without a move, because the next line still tests the icon.
        picture->SetSprite(icon);
        picture->GetObject()->SetActive(icon != nullptr);
    }
    if (Engine::Image* tag = _priceBackground.Get())
        tag->SetColor(modelData.CategoryColor());
    // Stays empty for a model that is not sold for coins. A price of 0 gives "0", which is not
    // empty and so still shows a tag.
    if (const auto* coins = std::get_if<StaticData::CoinsPrice>(&modelData.Obtain))
        _coinsPrice = std::to_string(coins->Value);
    _isChallenge = std::holds_alternative<StaticData::ChallengeUnlock>(modelData.Obtain);
    _languageChanged.Reset();
    // Only the challenge tag is translated. A price is plain digits, the same in each language, so
    // it needs no listener.
    if (_isChallenge)
        _languageChanged = localization.LanguageChanged().Subscribe([this] { UpdatePriceTag(); });
    Deselect();
    UpdatePriceTag();
}

void CarModelBlock::OnDestroy()
{
    _languageChanged.Reset();
    UiButton::OnDestroy();
}

void CarModelBlock::Select()
{
    _selected = true;
    if (Engine::Object* frame = _selectFrame.Get())
        frame->SetActive(true);
}

void CarModelBlock::Deselect()
{
    _selected = false;
    if (Engine::Object* frame = _selectFrame.Get())
        frame->SetActive(false);
}

void CarModelBlock::MarkAsPurchased()
{
    // A repeated call changes nothing.
    if (_purchased)
        return;
    _purchased = true;
    if (Engine::Image* line = _bottomLine.Get())
        line->GetObject()->SetActive(true);
    UpdatePriceTag();
}

void CarModelBlock::SetupPosition(const Engine::Vector2& position, Engine::Object& parent)
{
    // The parent is set before the position, since an anchored position is measured within the
    // parent.
    GetTransform().SetParent(&parent.GetTransform(), false);
    if (auto* rect = GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition(position);
}

void CarModelBlock::UpdatePriceTag()
{
    Engine::Object* root = _priceRoot.Get();
    // An owned car has no tag, nor does one with neither a coin price nor a challenge. An unowned
    // car at 5000 coins passes on and shows "5000".
    if (_purchased || (!_isChallenge && _coinsPrice.empty())) {
        _shownPrice.clear();
        if (root)
            root->SetActive(false);
        return;
    }
    _shownPrice = _isChallenge && _localization ? _localization->Translate(ChallengeTagKey) : _coinsPrice;
    if (Engine::Text* text = _priceText.Get()) {
        text->SetText(_shownPrice);
        // The challenge tag stands centred; a price makes room for the coin.
        text->SetAlignment(_isChallenge ? Engine::TextAnchor::MiddleCenter : Engine::TextAnchor::MiddleRight);
    }
    if (Engine::Object* coin = _coinIcon.Get())
        coin->SetActive(!_isChallenge);
    if (root) {
        root->SetActive(true);
        // Fitted last, once the new text is in place.
        UI::FittedTexts::Fit(*root);
    }
}

void CarModelBlock::OnButtonClick()
{
    // The block already selected ignores taps, so the same model is not reported again.
    if (_selected)
        return;
    if (_selectModelCallback)
        _selectModelCallback(_modelId);
}

} // namespace CodeBase::Garage
