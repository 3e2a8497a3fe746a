#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animation_bindings.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/animation/animation_state_ref.h"
#include "engine/animation/animation_types.h"
#include "engine/animation/wrap_mode.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

// The classic named-state clip player. Each clip added gives one AnimationState, named (by
// default) after its clip, in order. The states are made at first use from `clips` and the default
// `clip`; after that, AddClip and RemoveClip change them.
//
// Evaluation (step 6 of every frame, for an enabled animation on an active object): each playing
// state moves by the frame's game time times its speed, fades move, the pose is blended and
// written, then the events crossed fire, then states that reached their end stop, then queued
// states whose turn came start. Sample() writes the pose of the current times and weights at once.
//
// Wrap modes: Default and Once stop and rewind at the clip's end (the end pose is written, the
// event at the end fires, then the state is no longer playing); Loop repeats; PingPong runs back
// and forth; ClampForever holds the last pose and stays playing. A state takes its clip's wrap
// mode, or this animation's when the clip's is Default.
//
// Blending, per animated channel: layers are taken from the highest down; a layer takes what its
// states' weights add up to, out of what the layers above left (its states scaled down to fit),
// and lower layers share the rest. When everything taken adds up to less than 1, the result is the
// weighted average of what was taken. Additive states then add weight times their change since
// the clip's first key. Channels no playing state drives are not written.
//
// Events fire when a playing state's time moves forward across them between two evaluations,
// whatever moved it: its speed or a time written by code. An event at the start fires when the
// state starts there and moves; every crossing of a loop or ping-pong turn fires, even several in
// one step; fading-out states fire too. A state frozen at speed 0, Sample(), a time written
// backward and a time written while the state is not playing fire none. The call goes to the
// animated object's components as a named message (no argument or the event's one); a missing
// receiver is logged unless the event does not require one.
//
// Queued play makes a copy of the state named "<name> - Queued Clone" with the state's settings;
// it waits (not playing) until every other playing state of its layer has ended (a clamp-forever
// state past its end and a state fading out count as ended; a looping one never ends), or, for a
// queued cross-fade, until they all end within the fade length; then it plays or cross-fades with
// its play mode. A copy leaves the animation at the evaluation after it stops.
class Animation final : public Behaviour {
 public:
  Animation() = default;
  ~Animation() override;

  // Scene data.
  Ref<AnimationClip> clip;  // the default clip
  bool playAutomatically = true;  // play the default clip from its start whenever enabled
  WrapMode wrapMode = WrapMode::Default;
  bool animatePhysics = false;  // kept as data
  AnimationCullingType cullingType = AnimationCullingType::AlwaysAnimate;  // kept as data
  AnimationBounds localBounds;  // kept as data
  std::vector<Ref<AnimationClip>> clips;

  void OnEnable() override;
  void OnDisable() override;

  // States, in order (queued copies included).
  [[nodiscard]] AnimationState* GetState(std::string_view name);
  [[nodiscard]] AnimationState* operator[](std::string_view name) { return GetState(name); }
  [[nodiscard]] int GetStateCount() const;
  [[nodiscard]] AnimationState* GetStateAt(int index);
  // States that are not queued copies.
  [[nodiscard]] int GetClipCount() const;
  [[nodiscard]] AnimationStateRef GetStateRef(const AnimationState* state) const;
  [[nodiscard]] AnimationState* FindStateBySerial(std::uint64_t serial) const;

  class Iterator {
   public:
    using Inner = std::vector<std::unique_ptr<AnimationState>>::const_iterator;
    explicit Iterator(Inner at) : at_(at) {}
    AnimationState& operator*() const { return **at_; }
    AnimationState* operator->() const { return at_->get(); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    Inner at_;
  };
  [[nodiscard]] Iterator begin() const;
  [[nodiscard]] Iterator end() const;

  // A state named `name` for the clip (a state of that name already there takes the new clip and
  // starts over). The clip joins `clips`. A null clip is logged and nothing is added.
  void AddClip(AnimationClip* clip, std::string_view name);
  // Removes every state of the clip and the clip from `clips`.
  void RemoveClip(AnimationClip* clip);
  // Removes the state of that name (and its queued copies).
  void RemoveClip(std::string_view name);

  // Plays the default clip (its state, made when missing); false when there is no default clip.
  bool Play() { return Play(PlayMode::StopSameLayer); }
  bool Play(PlayMode mode);
  // Plays the state at weight 1 and stops the others of its layer (or all). A state already
  // playing goes on from where it is; a stopped one starts from its time (0 after a stop). False,
  // and a warning, when there is no such state.
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  // Stops and rewinds every state, or one (with its queued copies).
  void Stop();
  void Stop(std::string_view name);
  // Sets the time of every state, or one, to 0 (a backward write: no events).
  void Rewind();
  void Rewind(std::string_view name);
  // Fades the state in to weight 1 and the others of its layer (or all) out, each reaching its
  // target weight `fadeLength` seconds of game time from now; faded-out states stop. A fade of 0
  // or less is a Play.
  void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  // Fades one state towards the weight, leaving the others; a stopped state starts at weight 0.
  void Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
  // A queued copy of the state (see above); null, and a warning, when there is no such state.
  AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                             PlayMode mode = PlayMode::StopSameLayer);
  AnimationState* CrossFadeQueued(std::string_view name, float fadeLength = 0.3f,
                                  QueueMode queue = QueueMode::CompleteOthers, PlayMode mode = PlayMode::StopSameLayer);
  // Writes the pose of the playing states' current times and weights now; moves nothing and fires
  // no event.
  void Sample();

  // Any state playing.
  [[nodiscard]] bool isPlaying() const;
  // The state of that name, or a queued copy of it, is playing.
  [[nodiscard]] bool IsPlaying(std::string_view name) const;
  // The playing states of the layer advance at one normalised speed: each moves by its length over
  // the layer's weighted mean length.
  void SyncLayer(int layer);
  // Sets `wrapMode` and the wrap mode of every state.
  void SetWrapMode(WrapMode mode);

  // One evaluation of step 6 (called by the AnimationSystem): `events` is scratch space, left as
  // it was given.
  void Evaluate(double dt, std::vector<AnimationEventHit>& events);

 private:
  struct Channel {
    float sum = 0.0f;       // weighted values taken so far
    float taken = 0.0f;     // weight taken so far
    float left = 1.0f;      // weight the layers below may still take
    float layerWeight = 0.0f;
    float layerSum = 0.0f;
    float added = 0.0f;     // additive offsets
    bool hasAdded = false;
  };

  void EnsureStates() const;
  [[nodiscard]] AnimationState* Find(std::string_view name) const;
  [[nodiscard]] AnimationState* DefaultState();
  // The state of that name, or null with a warning naming the caller and what it did not do.
  [[nodiscard]] AnimationState* StateOrWarn(std::string_view name, const char* caller, const char* undone);
  std::unique_ptr<AnimationState> MakeState(std::string_view name, AnimationClip* clip) const;
  AnimationState* MakeQueuedCopy(const AnimationState& original);
  AnimationState* Enqueue(std::string_view name, const char* caller, bool crossFade, float fadeLength, QueueMode queue,
                          PlayMode mode);
  [[nodiscard]] WrapMode WrapFor(const AnimationClip* clip) const;
  void PlayState(AnimationState& state, PlayMode mode);
  void CrossFadeState(AnimationState& state, float fadeLength, PlayMode mode);
  void StopOthers(const AnimationState& state, PlayMode mode);
  [[nodiscard]] bool OthersEnded(const AnimationState& queued) const;
  void StartQueued();
  void DropStoppedCopies();
  [[nodiscard]] double RateScale(const AnimationState& state) const;
  void MeasureSyncedLayers();
  // Blends and writes the pose; false when this animation was freed by a hook meanwhile.
  bool WritePose();
  void BindStates();
  // Calls f(slot, curve, value) for each curve of the state that drives a live channel.
  template <typename F>
  void ForEachCurve(const AnimationState& state, F&& f) const;
  void Fire(const AnimationEventHit& hit);
  [[nodiscard]] bool CanFire(ObjectId self) const;

  mutable std::vector<std::unique_ptr<AnimationState>> states_;
  mutable bool statesMade_ = false;
  mutable std::uint64_t nextSerial_ = 1;
  AnimationBindings bindings_;
  bool registered_ = false;
  std::vector<int> syncedLayers_;
  std::vector<double> syncedLengths_;  // weighted mean length of each synced layer, this evaluation

  // Scratch kept between evaluations so that a steady frame allocates nothing.
  std::vector<Channel> channels_;
  std::vector<float> values_;
  std::vector<std::uint8_t> driven_;
  std::vector<int> touched_;
  std::vector<std::uint32_t> order_;
};

}  // namespace engine
