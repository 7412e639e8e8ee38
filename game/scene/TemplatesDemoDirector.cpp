/*
 * Turns finished coins and bumps into counts, score text and effects, skipping each effect whose
 * reference is unset.
 */
#include "game/scene/TemplatesDemoDirector.h"

#include "engine/scene/Scene.h"
#include "game/templates/ScoreGroupUIController.h"

void TemplatesDemoDirector::Start() {
  if (ScoreGroupUIController* group = ScoreGroupUIController::Instance(GetScene()))
    group->SetScoreText(ScoreType::Coin, "0");
  if (_tooltip) _tooltip->ShowMessageSequence(_messages);
}

void TemplatesDemoDirector::AddCoin(CollectibleHUDCollector& coin) {
  // The handler checks a Ref instead of using a raw pointer, so a flight that ends after the
  // director is gone counts nothing.
  coin.CollectedFinishedEvent.Subscribe([self = engine::Ref<TemplatesDemoDirector>(this)] {
    if (self) self->OnCoinCollected();
  });
}

void TemplatesDemoDirector::OnCoinCollected() {
  ++_coins;
  if (ScoreGroupUIController* group = ScoreGroupUIController::Instance(GetScene()))
    group->SetScoreText(ScoreType::Coin, std::to_string(_coins));
  if (_emoji) _emoji->Show(EmojiconReactionType::Happy);
}

void TemplatesDemoDirector::Bump(engine::Renderer* obstacle) {
  ++_bumps;
  if (_shake) _shake->AddMiddleTrauma();
  // Without a renderer the bump still counts and shakes; only the wave is left out.
  if (_wave && obstacle) _wave->Show(obstacle);
  if (_emoji) _emoji->Show(EmojiconReactionType::Surprised);
}
