/*
 * Looks up the combo and score counters by tag, then hands out the configured awards when its
 * trigger fires. Score keeps no record of having run, so each call awards again.
 */
#include "hero/counters/score_on_start.h"

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/counters/combo_counter.h"
#include "hero/counters/score_counter.h"
#include "store/wallet/wallet.h"

namespace game {
void ScoreOnStart::Awake() {
  // Done in Awake so that both references are there when Start awards.
  comboCounter = TaggedComponent<ComboCounter>("ComboCounter");
  scoreCounter = TaggedComponent<ScoreCounter>("ScoreCounter");
}

void ScoreOnStart::Start() {
  // Custom matches neither this check nor the one in OnPickedUp, which leaves it to direct calls.
  if (scoreWhen == ScoreWhen::Start) Score();
}

void ScoreOnStart::OnPickedUp() {
  if (scoreWhen == ScoreWhen::OnPickedup) Score();
}

void ScoreOnStart::Score() {
  // Combo time goes only with a multiplier or hits; additionComboTime alone gives nothing.
  if (ComboCounter* combo = Live(comboCounter); combo && (comboMultiplierAddition > 0 || comboHitsAddition > 0)) {
    if (comboMultiplierAddition > 0) combo->AddMultiplier(comboMultiplierAddition);
    // AddCombo counts an addition of 0 as one hit, so the check keeps a pure multiplier award from
    // adding a hit.
    if (comboHitsAddition > 0) combo->AddCombo(static_cast<float>(comboHitsAddition));
    combo->AddComboTime(additionComboTime);
  }
  if (ScoreCounter* score = Live(scoreCounter); score && scoreAddition > 0) score->AddScoreImmediate(scoreAddition);
  if (coinsAddition > 0) Wallet::AddCoins(coinsAddition);
  // Labels show the configured amounts even where nothing was awarded: 5 reads "+5" and 0 reads
  // "+0".
  if (engine::TextMesh* text = Live(multiplierText)) text->text = "+" + std::to_string(comboMultiplierAddition);
  if (engine::TextMesh* text = Live(additionText)) text->text = "+" + std::to_string(scoreAddition);
}

void RegisterScoreOnStartClass() {
  using S = ScoreOnStart;
  engine::ClassDB::Enum<S::ScoreWhen>("ScoreOnStart.ScoreWhen", {{"Start", S::ScoreWhen::Start},
                                                                 {"Custom", S::ScoreWhen::Custom},
                                                                 {"OnPickedup", S::ScoreWhen::OnPickedup}});
  // The two counter references are not registered, as Awake finds them.
  engine::ClassDB::Class<S, engine::Behaviour>("ScoreOnStart")
      .Field("comboMultiplierAddition", &S::comboMultiplierAddition)
      .Field("comboHitsAddition", &S::comboHitsAddition)
      .Field("scoreAddition", &S::scoreAddition)
      .Field("coinsAddition", &S::coinsAddition)
      .Field("multiplierText", &S::multiplierText)
      .Field("additionText", &S::additionText)
      .Field("additionComboTime", &S::additionComboTime)
      .Field("scoreWhen", &S::scoreWhen)
      .Field("priority", &S::priority)
      .Method("Score", &S::Score)
      .Method("OnPickedUp", &S::OnPickedUp);
}

}  // namespace game
