/*
 * Plays named states on one game object: moves their times, blends them into one pose, writes it
 * and sends the events crossed. States are made on first need by EnsureStates from `clips` and
 * `clip`. Play, fade and queue calls set up states in states_, and Evaluate later acts on them in
 * a fixed order, from dropping stopped copies to starting queued ones. Clip curves are bound to
 * slots, and scratch arrays indexed by slot carry the blend from WritePose to the bindings.
 * Writing the pose and firing events can run code that frees this object, so Evaluate checks for
 * that before it goes on using its members.
 */
#include "engine/animation/animation.h"

#include "engine/animation/animation_system.h"
#include "engine/animation/register_animation_types.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <algorithm>
#include <limits>
#include <span>

namespace engine {
namespace {

constexpr std::string_view kQueuedSuffix = " - Queued Clone";

// True for a queued copy made from the state called `name`. The length test makes the match exact:
// "Run Fast - Queued Clone" starts with "Run" and ends with the suffix, yet is no copy of "Run".
// The clone flag keeps out an ordinary state that merely has such a name.
bool IsCopyOf(const AnimationState& state, std::string_view name) {
  const std::string& n = state.name();
  return state.isQueuedClone() && n.size() == name.size() + kQueuedSuffix.size() && n.starts_with(name) &&
         n.ends_with(kQueuedSuffix);
}

// Seconds of play left before the state ends at its present speed; a state that never ends
// (looping, or frozen before its end) has forever.
double Remaining(const AnimationState& state) {
  constexpr double kForever = std::numeric_limits<double>::infinity();
  const WrapMode mode = state.wrapMode();
  if (mode == WrapMode::Loop || mode == WrapMode::PingPong) return kForever;
  const double length = state.length();
  const double time = state.time();
  const double speed = state.speed();
  // At length 2, time 1.5 and speed 0.5 this gives 1 second. A time already past the end gives 0,
  // not a negative number.
  if (speed > 0.0) return std::max(0.0, (length - time) / speed);
  // Backward play ends at time 0, so the time itself is the distance left: time 1.5 at speed -0.5
  // gives 3 seconds.
  if (speed < 0.0) return std::max(0.0, time / -speed);
  // At speed 0 nothing moves, so only a clamped state already at its end counts as over.
  return mode == WrapMode::ClampForever && time >= length ? 0.0 : kForever;
}

}  // namespace

// OnDisable clears registered_, so this does work only when the animation is still in the system's
// list. Without the removal the system would keep a reference to a dead object.
Animation::~Animation() {
  if (!registered_) return;
  if (World* world = World::Current())
    if (auto* system = world->GetSystem<AnimationSystem>()) system->Remove(*this);
}

// Registers once, then starts the default clip if asked to. registered_ guards against adding this
// animation to the system twice.
void Animation::OnEnable() {
  if (!registered_) {
    gameObject()->world().GetOrAddSystem<AnimationSystem>().Add(*this);
    registered_ = true;
  }
  if (playAutomatically && clip) {
    if (AnimationState* state = DefaultState()) {
      // PlayState lets a state go on from its current time, so the state is halted first to make
      // it start from the beginning.
      state->Halt();
      PlayState(*state, PlayMode::StopSameLayer);
    }
  }
}

void Animation::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (auto* system = gameObject()->world().GetSystem<AnimationSystem>()) system->Remove(*this);
}

// ---------------------------------------------------------------------------------------------
// States

void Animation::EnsureStates() const {
  // Runs once for the life of the animation; later edits of `clips` or `clip` by code make no
  // states here. It is const because read-only queries such as GetStateCount also trigger it,
  // which is why the state list, the flag and the serial counter are mutable.
  if (statesMade_) return;
  statesMade_ = true;
  for (const Ref<AnimationClip>& ref : clips) {
    AnimationClip* c = ref.Get();
    if (!c) continue;
    // Names are unique among the states made here. The same clip listed twice is skipped silently;
    // a different clip with a taken name is skipped with a warning.
    if (Find(c->name())) {
      if (Find(c->name())->clip() != c) {
        Log::Warning("Animation.AddClip(): \"{}\" has two clips named \"{}\"; the first one's state is kept",
                     gameObject()->name(), c->name());
      }
      continue;
    }
    states_.push_back(MakeState(c->name(), c));
  }
  if (AnimationClip* c = clip.Get()) {
    const bool present = std::any_of(states_.begin(), states_.end(), [c](const auto& s) { return s->clip() == c; });
    // The default clip gets a state of its own only when no listed state plays it and its name is
    // still free.
    if (!present && !Find(c->name())) states_.push_back(MakeState(c->name(), c));
  }
}

std::unique_ptr<AnimationState> Animation::MakeState(std::string_view name, AnimationClip* c) const {
  // The serial counter only grows, so a state remade under an old name is told apart from the one
  // it replaced.
  std::unique_ptr<AnimationState> state(new AnimationState(std::string(name), c, nextSerial_++));
  state->wrapMode_ = WrapFor(c);
  return state;
}

WrapMode Animation::WrapFor(const AnimationClip* c) const {
  return c && c->wrapMode != WrapMode::Default ? c->wrapMode : wrapMode;
}

// Returns the first match in state order and does not make the states, so EnsureStates can use it
// without calling itself. Several queued copies of one state share a name; a lookup by that name
// gives the earliest.
AnimationState* Animation::Find(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
  EnsureStates();
  return Find(name);
}

int Animation::GetStateCount() const {
  EnsureStates();
  return static_cast<int>(states_.size());
}

AnimationState* Animation::GetStateAt(int index) {
  EnsureStates();
  if (index < 0 || index >= static_cast<int>(states_.size())) {
    Log::Error("Animation.GetStateAt(): index {} is outside the {} states of \"{}\"; answered none", index,
               states_.size(), gameObject()->name());
    return nullptr;
  }
  return states_[static_cast<std::size_t>(index)].get();
}

// Queued copies come and go with playback, so they are left out of the count.
int Animation::GetClipCount() const {
  EnsureStates();
  return static_cast<int>(std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->queuedClone_; }));
}

AnimationStateRef Animation::GetStateRef(const AnimationState* state) const { return AnimationStateRef(this, state); }

AnimationState* Animation::FindStateBySerial(std::uint64_t serial) const {
  for (const auto& s : states_)
    if (s->serial_ == serial) return s.get();
  return nullptr;
}

Animation::Iterator Animation::begin() const {
  EnsureStates();
  return Iterator(states_.cbegin());
}

// Makes the states just as begin() does, so the two iterators belong to the same finished list
// whichever is called first. Adding or removing states while iterating invalidates them.
Animation::Iterator Animation::end() const {
  EnsureStates();
  return Iterator(states_.cend());
}

AnimationState* Animation::StateOrWarn(std::string_view name, const char* caller, const char* undone) {
  AnimationState* state = GetState(name);
  if (!state) {
    Log::Warning("Animation.{}(): \"{}\" has no state named \"{}\"; nothing was {}", caller, gameObject()->name(), name,
                 undone);
  }
  return state;
}

// Looks the state up by clip, not by name, since the default clip may have been added under
// another name. Queued copies are passed over because they are dropped once stopped.
AnimationState* Animation::DefaultState() {
  AnimationClip* c = clip.Get();
  if (!c) return nullptr;
  EnsureStates();
  for (const auto& s : states_)
    if (!s->queuedClone_ && s->clip() == c) return s.get();
  // Reached when `clip` was set to a clip without a state after the states were made. AddClip also
  // replaces a state that already has this clip's name.
  AddClip(c, c->name());
  return Find(c->name());
}

void Animation::AddClip(AnimationClip* c, std::string_view name) {
  if (!c) {
    Log::Error("Animation.AddClip(): no clip was given for \"{}\" on \"{}\"; nothing was added", name,
               gameObject()->name());
    return;
  }
  EnsureStates();
  // Only a real state can be replaced; a queued copy of that name is left alone and a new state is
  // added beside it.
  auto same = std::find_if(states_.begin(), states_.end(),
                           [name](const auto& s) { return !s->queuedClone_ && s->name_ == name; });
  if (same != states_.end()) {
    // The state starts over with the new clip: its settings belong to the old one.
    *same = MakeState(name, c);
  } else {
    states_.push_back(MakeState(name, c));
  }
  if (std::find(clips.begin(), clips.end(), c) == clips.end()) clips.push_back(Ref<AnimationClip>(c));
}

void Animation::RemoveClip(AnimationClip* c) {
  if (!c) return;
  EnsureStates();
  // Queued copies hold the same clip as their original, so they go too.
  std::erase_if(states_, [c](const auto& s) { return s->clip() == c; });
  std::erase_if(clips, [c](const Ref<AnimationClip>& r) { return r == c; });
}

void Animation::RemoveClip(std::string_view name) {
  EnsureStates();
  AnimationState* state = Find(name);
  if (!state) return;
  // Read before the erase below, which destroys the state.
  AnimationClip* c = state->clip();
  std::erase_if(states_, [name](const auto& s) { return (!s->queuedClone_ && s->name_ == name) || IsCopyOf(*s, name); });
  // The clip stays in `clips` while a state under another name still plays it.
  const bool stillUsed = std::any_of(states_.begin(), states_.end(), [c](const auto& s) { return s->clip() == c; });
  if (c && !stillUsed) std::erase_if(clips, [c](const Ref<AnimationClip>& r) { return r == c; });
}

// ---------------------------------------------------------------------------------------------
// Play, stop, fades and queues

bool Animation::Play(PlayMode mode) {
  AnimationState* state = DefaultState();
  if (!state) return false;
  PlayState(*state, mode);
  return true;
}

bool Animation::Play(std::string_view name, PlayMode mode) {
  AnimationState* state = StateOrWarn(name, "Play", "played");
  if (!state) return false;
  PlayState(*state, mode);
  return true;
}

// The shared end of the immediate play paths. Besides starting the state it sets full weight and
// cancels a fade in progress, which would otherwise go on changing the weight.
void Animation::PlayState(AnimationState& state, PlayMode mode) {
  StopOthers(state, mode);
  state.Start();
  state.weight_ = 1.0f;
  state.fading_ = false;
}

void Animation::StopOthers(const AnimationState& state, PlayMode mode) {
  for (const auto& other : states_) {
    // Queued copies still waiting are not enabled, so playing something else leaves them in the
    // queue.
    if (other.get() == &state || !other->enabled_) continue;
    if (mode == PlayMode::StopAll || other->layer_ == state.layer_) other->Halt();
  }
}

// Needs no EnsureStates: if the states were never made, nothing is playing.
void Animation::Stop() {
  for (const auto& s : states_) s->Halt();
}

void Animation::Stop(std::string_view name) {
  for (const auto& s : states_)
    if (s->name_ == name || IsCopyOf(*s, name)) s->Halt();
}

void Animation::Rewind() {
  for (const auto& s : states_) s->SetTime(0.0f);
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* state = GetState(name)) state->SetTime(0.0f);
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
  AnimationState* state = StateOrWarn(name, "CrossFade", "played");
  if (!state) return;
  CrossFadeState(*state, fadeLength, mode);
}

void Animation::CrossFadeState(AnimationState& state, float fadeLength, PlayMode mode) {
  // Written as a negated test so that a NaN length also becomes a plain play.
  if (!(fadeLength > 0.0f)) {
    PlayState(state, mode);
    return;
  }
  for (const auto& other : states_) {
    if (other.get() == &state || !other->enabled_) continue;
    if (mode == PlayMode::StopAll || other->layer_ == state.layer_) other->FadeTo(0.0f, fadeLength, true);
  }
  // A state already playing keeps its present weight and time, so fading back in halfway through a
  // fade-out does not jump. Only a stopped one starts from weight 0.
  if (!state.enabled_) {
    state.weight_ = 0.0f;
    state.Start();
  }
  state.FadeTo(1.0f, fadeLength, false);
}

void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
  AnimationState* state = StateOrWarn(name, "Blend", "blended");
  if (!state) return;
  if (!state->enabled_) {
    state->weight_ = 0.0f;
    state->Start();
  }
  // The last argument is false, so a blend down to weight 0 does not ask for the state to be
  // stopped, unlike the fade-outs of CrossFadeState.
  state->FadeTo(targetWeight, fadeLength, false);
}

// Copies the settings, and also the bound slots with their revision, so that a copy of a bound
// state needs no new binding. Time, weight and fade are not copied: the copy starts fresh.
AnimationState* Animation::MakeQueuedCopy(const AnimationState& original) {
  std::unique_ptr<AnimationState> copy = MakeState(original.name_ + std::string(kQueuedSuffix), original.clip());
  copy->queuedClone_ = true;
  copy->layer_ = original.layer_;
  copy->speed_ = original.speed_;
  copy->wrapMode_ = original.wrapMode_;
  copy->blendMode_ = original.blendMode_;
  copy->mixing_ = original.mixing_;
  copy->slots_ = original.slots_;
  copy->bound_ = original.bound_;
  copy->boundRevision_ = original.boundRevision_;
  AnimationState* raw = copy.get();
  // The vector may reallocate, but each state lives in its own allocation, so pointers and
  // references to states, `original` included, stay valid.
  states_.push_back(std::move(copy));
  return raw;
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
  return Enqueue(name, "PlayQueued", false, 0.0f, queue, mode);
}

AnimationState* Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode queue, PlayMode mode) {
  return Enqueue(name, "CrossFadeQueued", true, fadeLength, queue, mode);
}

// Both queued calls end here. The copy keeps its fade and play mode for StartQueued; with PlayNow
// it starts at once instead of waiting. The returned pointer lasts only until the copy is dropped,
// at an evaluation after it stops.
AnimationState* Animation::Enqueue(std::string_view name, const char* caller, bool crossFade, float fadeLength,
                                   QueueMode queue, PlayMode mode) {
  AnimationState* state = StateOrWarn(name, caller, "queued");
  if (!state) return nullptr;
  AnimationState* copy = MakeQueuedCopy(*state);
  copy->queuedPlayMode_ = mode;
  copy->queuedCrossFade_ = crossFade;
  copy->queuedFadeLength_ = fadeLength;
  if (queue != QueueMode::PlayNow) {
    copy->waiting_ = true;
  } else if (crossFade) {
    CrossFadeState(*copy, fadeLength, mode);
  } else {
    PlayState(*copy, mode);
  }
  return copy;
}

bool Animation::OthersEnded(const AnimationState& queued) const {
  // A queued cross-fade may start early, to overlap the end of the others: with a fade of 0.3 it
  // starts once each has at most 0.3 seconds left. A plain queued play waits for 0.
  const double window = queued.queuedCrossFade_ ? std::max(0.0f, queued.queuedFadeLength_) : 0.0;
  for (const auto& other : states_) {
    if (other.get() == &queued || !other->enabled_ || other->layer_ != queued.layer_) continue;
    // A state fading out to be stopped no longer holds up the queue, even if it loops.
    if (other->fading_ && other->stopWhenFaded_ && other->fadeTarget_ <= 0.0f) continue;
    if (!(Remaining(*other) <= window)) return false;
  }
  return true;
}

void Animation::StartQueued() {
  // By index: starting one stops or fades others but adds no state.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    AnimationState& state = *states_[i];
    // Copies waiting on one layer take turns: the first one started is enabled, so it counts as
    // another playing state when the next one is tested.
    if (!state.waiting_ || !OthersEnded(state)) continue;
    state.waiting_ = false;
    if (state.queuedCrossFade_) {
      CrossFadeState(state, state.queuedFadeLength_, state.queuedPlayMode_);
    } else {
      PlayState(state, state.queuedPlayMode_);
    }
  }
}

// Waiting copies are not enabled either, so the waiting flag is what keeps them from being dropped
// before their turn.
void Animation::DropStoppedCopies() {
  std::erase_if(states_, [](const auto& s) { return s->queuedClone_ && !s->enabled_ && !s->waiting_; });
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

bool Animation::IsPlaying(std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(),
                     [name](const auto& s) { return s->enabled_ && (s->name_ == name || IsCopyOf(*s, name)); });
}

// syncedLayers_ and syncedLengths_ run in parallel, so both grow together. A length of 0 means not
// measured, which RateScale treats as no scaling.
void Animation::SyncLayer(int layer) {
  if (std::find(syncedLayers_.begin(), syncedLayers_.end(), layer) != syncedLayers_.end()) return;
  syncedLayers_.push_back(layer);
  syncedLengths_.push_back(0.0);
}

void Animation::SetWrapMode(WrapMode mode) {
  // Set before EnsureStates so that states made now see it. The loop then overrides every state,
  // even one whose clip has a wrap mode of its own.
  wrapMode = mode;
  EnsureStates();
  for (const auto& s : states_) s->wrapMode_ = mode;
}

void Animation::MeasureSyncedLayers() {
  for (std::size_t j = 0; j < syncedLayers_.size(); ++j) {
    double weights = 0.0, weighted = 0.0, lengths = 0.0;
    int count = 0;
    for (const auto& s : states_) {
      const double length = s->length();
      if (!s->enabled_ || s->layer_ != syncedLayers_[j] || length <= 0.0) continue;
      weights += std::max(0.0f, s->weight_);
      weighted += std::max(0.0f, s->weight_) * length;
      lengths += length;
      ++count;
    }
    // Lengths 1 and 2 at equal weights give a mean of 1.5. When all weights are 0, as at the very
    // start of a fade, the plain average is used to avoid dividing by zero.
    syncedLengths_[j] = weights > 0.0 ? weighted / weights : (count > 0 ? lengths / count : 0.0);
  }
}

double Animation::RateScale(const AnimationState& state) const {
  for (std::size_t j = 0; j < syncedLayers_.size(); ++j) {
    if (syncedLayers_[j] != state.layer_) continue;
    const double length = state.length();
    // With a mean of 1.5, clips of length 1 and 2 are scaled by 0.67 and 1.33. Both then cover the
    // same fraction of their length per second, provided their speeds are equal.
    return syncedLengths_[j] > 0.0 && length > 0.0 ? length / syncedLengths_[j] : 1.0;
  }
  return 1.0;
}

// ---------------------------------------------------------------------------------------------
// Evaluation

void Animation::Evaluate(double dt, std::vector<AnimationEventHit>& events) {
  // Taken first, because after a hook or handler has run, `this` may be gone and only the id can
  // tell.
  const ObjectId self = GetObjectId();
  EnsureStates();
  DropStoppedCopies();
  // Starting queued states before measuring and advancing lets them count in the synced lengths
  // and move in this same evaluation.
  StartQueued();
  MeasureSyncedLayers();
  // The vector belongs to the caller and may already hold entries; only those from here on are
  // fired, and they are removed again on every way out.
  const std::size_t first = events.size();
  for (const auto& s : states_)
    if (s->enabled_) s->Advance(dt, RateScale(*s), events);
  // On false this object no longer exists, so only the parameter and locals are touched before
  // returning.
  if (!WritePose()) {
    events.resize(first);
    return;
  }
  // Checked before each event, since a handler may disable or destroy the animation; the remaining
  // events are then dropped.
  for (std::size_t i = first; i < events.size() && CanFire(self); ++i) Fire(events[i]);
  events.resize(first);
  if (Object::Resolve(self) != this) return;
  // States that reached their end stop after their events (a handler may have played them again).
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i]->finishPending_) states_[i]->Halt();
  // Runs again so that a copy waiting for a state halted just above starts now, not one evaluation
  // later. Its first advance comes with the next evaluation.
  StartQueued();
}

void Animation::Sample() {
  EnsureStates();
  WritePose();
}

// Binds each state's clip curves to slots, again only when the clip's revision has changed, so a
// steady frame does no binding work.
void Animation::BindStates() {
  for (const auto& s : states_) {
    const AnimationClip* c = s->clip();
    if (!c || (s->bound_ && s->boundRevision_ == c->revision())) continue;
    bindings_.Bind(*c, s->slots_);
    s->bound_ = true;
    s->boundRevision_ = c->revision();
  }
}

template <typename F>
void Animation::ForEachCurve(const AnimationState& state, F&& f) const {
  const AnimationClip* c = state.clip();
  const auto& curves = c->curves();
  const auto t = static_cast<float>(state.SampleTime(c->length()));
  // Slots match curves by position; the smaller count keeps the index within both arrays.
  const std::size_t n = std::min(curves.size(), state.slots_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int slot = state.slots_[i];
    if (slot < 0 || !bindings_.IsLive(slot)) continue;
    // An empty mixing list means the state drives everything it has curves for.
    if (!state.mixing_.empty() && !state.Drives(bindings_.TargetTransform(slot))) continue;
    f(slot, curves[i].curve, curves[i].curve.Evaluate(t));
  }
}

bool Animation::WritePose() {
  BindStates();
  bindings_.Resolve(*gameObject());
  // Read after binding, so the arrays below cover slots handed out just now. They only grow, so
  // they can be longer than `slots`; the loops and spans stop at `slots`.
  const std::size_t slots = bindings_.slotCount();
  if (channels_.size() < slots) {
    channels_.resize(slots);
    values_.resize(slots);
    driven_.resize(slots);
    touched_.reserve(slots);
  }
  for (std::size_t i = 0; i < slots; ++i) channels_[i] = Channel{};

  // Playing states with weight, highest layer first (state order within a layer).
  order_.clear();
  for (std::size_t i = 0; i < states_.size(); ++i) {
    const AnimationState& s = *states_[i];
    if (!s.enabled_ || !(s.weight_ > 0.0f) || !s.clip()) continue;
    // Insertion sort, highest layer first. The strict comparison keeps equal layers in state
    // order: states on layers 0, 2, 0, 1 give the order 1, 3, 0, 2.
    std::size_t at = order_.size();
    while (at > 0 && states_[order_[at - 1]]->layer_ < s.layer_) --at;
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint32_t>(i));
  }

  std::size_t k = 0;
  while (k < order_.size()) {
    const int layer = states_[order_[k]]->layer_;
    touched_.clear();
    for (; k < order_.size() && states_[order_[k]]->layer_ == layer; ++k) {
      const AnimationState& s = *states_[order_[k]];
      if (s.blendMode_ != AnimationBlendMode::Blend) continue;
      const float w = s.weight_;
      ForEachCurve(s, [&](int slot, const AnimationCurve&, float v) {
        Channel& c = channels_[static_cast<std::size_t>(slot)];
        // Weights in order_ are above 0, so a zero sum means the slot's first use in this layer,
        // and each slot is listed once.
        if (c.layerWeight == 0.0f) touched_.push_back(slot);
        c.layerWeight += w;
        c.layerSum += w * v;
      });
    }
    for (int slot : touched_) {
      Channel& c = channels_[static_cast<std::size_t>(slot)];
      // Two states at weight 1 with values 4 and 8 sum to weight 2 and 12; with 1 left the layer
      // gives 1 and adds 12 * 1/2 = 6. A layer at weight 0.25 with value 10 adds 2.5 and leaves
      // 0.75, so a full layer below with value 2 adds 1.5, for a total of 4.
      const float give = std::min(c.layerWeight, c.left);
      if (give > 0.0f) {
        c.sum += c.layerSum * (give / c.layerWeight);
        c.taken += give;
        c.left -= give;
      }
      // Cleared for the next layer down, which uses the same fields and relies on the zero to
      // detect first use.
      c.layerWeight = 0.0f;
      c.layerSum = 0.0f;
    }
  }
  // Additive states come after all layers and take no share of the weight, so they never reduce
  // what the blended states give.
  for (std::uint32_t index : order_) {
    const AnimationState& s = *states_[index];
    if (s.blendMode_ != AnimationBlendMode::Additive) continue;
    const float w = s.weight_;
    ForEachCurve(s, [&](int slot, const AnimationCurve& curve, float v) {
      Channel& c = channels_[static_cast<std::size_t>(slot)];
      // Only the change since the first key counts: first key 1, value now 1.5 and weight 0.5 add
      // 0.25.
      c.added += w * (v - curve.Evaluate(curve.Keys().front().time));
      c.hasAdded = true;
    });
  }

  for (std::size_t i = 0; i < slots; ++i) {
    const Channel& c = channels_[i];
    driven_[i] = c.taken > 0.0f || c.hasAdded;
    if (!driven_[i]) continue;
    // Dividing by the weight taken means a lone state at weight 0.5 still gives its full value. A
    // channel with only additive input starts from its rest value instead.
    const float base = c.taken > 0.0f ? c.sum / c.taken : bindings_.RestValue(static_cast<int>(i));
    values_[i] = base + c.added;
  }
  return bindings_.Write(std::span<const float>(values_.data(), slots),
                         std::span<const std::uint8_t>(driven_.data(), slots), GetObjectId());
}

bool Animation::CanFire(ObjectId self) const {
  return Object::Resolve(self) == this && isActiveAndEnabled() && !gameObject()->IsDestroyed();
}

void Animation::Fire(const AnimationEventHit& hit) {
  const AnimationClip* c = hit.clip.Get();
  // The index was recorded before any handler ran, so it is checked against the clip's present
  // event list.
  if (!c || hit.index >= c->events().size()) return;  // a handler changed the clip's events
  const AnimationEvent& event = c->events()[hit.index];
  const float time = event.time;
  const SendMessageOptions options = event.messageOptions;
  const Name method = c->EventMethod(hit.index);
  // Copies: a handler may change the clip's events while the call runs.
  const Value argument = c->EventArgument(hit.index);
  GameObject* object = gameObject();
  // Sent as not requiring a receiver, so a missing one is reported below with the event's time and
  // clip.
  const bool received = object->SendMessage(method, argument, SendMessageOptions::DontRequireReceiver);
  if (!received && options == SendMessageOptions::RequireReceiver) {
    // Looked up again, because the handler may have destroyed the clip.
    const AnimationClip* now = hit.clip.Get();
    Log::Error("Animation.Evaluate(): the event \"{}\" at {} s of the clip \"{}\" has no receiver on \"{}\"; it was "
               "skipped",
               method.str(), time, now ? now->name() : std::string(), object->name());
  }
}

// The casts pick the overloads without parameters, so Play, Stop and Rewind are registered in the
// forms that act on the default clip or on every state.
void RegisterAnimationClass() {
  ClassDB::Class<Animation, Behaviour>("Animation")
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("wrapMode", &Animation::wrapMode)
      .Field("animatePhysics", &Animation::animatePhysics)
      .Field("cullingType", &Animation::cullingType)
      .Field("localBounds", &Animation::localBounds)
      .Field("clips", &Animation::clips)
      .Method("Play", static_cast<bool (Animation::*)()>(&Animation::Play))
      .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop))
      .Method("Rewind", static_cast<void (Animation::*)()>(&Animation::Rewind))
      .Method("Sample", &Animation::Sample);
}

}  // namespace engine
