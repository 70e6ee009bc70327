/*
 * Routes the events of a fighter's clips by name to the fighter that owns the model. An incoming
 * event is looked up in one static table, whose small functions pick the argument an operation
 * needs and call it. Most operations pass straight on to the CharacterControl that Awake found on
 * the parent, and do nothing while that handle is empty. The effect operations take the fighter's
 * effect objects and replay them at the model's own position.
 */
#include "fighters/AnimationEvents.h"

#include <algorithm>
#include <array>

#include "fighters/CharacterControl.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace kf {
namespace {

constexpr float kGunShotHitStop = 0.2f;

using Handler = void (*)(AnimationEvents&, const AnimationEvent&);

// A height may be authored as a whole number or a fraction: an Int argument of 1 becomes 1.0, and
// every other kind reads the float field.
float Height(const AnimationEvent& event) {
  return event.argumentKind == EventArgumentKind::Int ? static_cast<float>(event.intArgument)
                                                      : event.floatArgument;
}

struct EventEntry {
  std::string_view name;
  Handler handle;
};

// Names are compared whole, so "PlaySFX" cannot catch "PlaySFXPrefix" and the order is free. Keep
// the array size equal to the entries: a larger size would leave an entry with an empty name and a
// null handler.
constexpr std::array<EventEntry, 19> kEvents = {{
    {"PlaySFX", [](AnimationEvents& r, const AnimationEvent& e) { r.PlaySFX(e.stringArgument); }},
    {"PlaySFXPrefix",
     [](AnimationEvents& r, const AnimationEvent& e) { r.PlaySFXPrefix(e.stringArgument); }},
    {"AddForce", [](AnimationEvents& r, const AnimationEvent&) { r.AddForce(); }},
    {"AttackLock", [](AnimationEvents& r, const AnimationEvent&) { r.AttackLock(); }},
    {"ToIdle", [](AnimationEvents& r, const AnimationEvent&) { r.ToIdle(); }},
    {"Check4Hit", [](AnimationEvents& r, const AnimationEvent&) { r.Check4Hit(); }},
    {"PickWeapon", [](AnimationEvents& r, const AnimationEvent&) { r.PickWeapon(); }},
    {"ThrowWeapon", [](AnimationEvents& r, const AnimationEvent&) { r.ThrowWeapon(); }},
    {"GrabHit", [](AnimationEvents& r, const AnimationEvent&) { r.GrabHit(); }},
    {"GrabReaction", [](AnimationEvents& r, const AnimationEvent&) { r.GrabReaction(); }},
    {"Lifting", [](AnimationEvents& r, const AnimationEvent&) { r.Lifting(); }},
    {"Lifted", [](AnimationEvents& r, const AnimationEvent&) { r.Lifted(); }},
    {"LiftThrowed", [](AnimationEvents& r, const AnimationEvent&) { r.LiftThrowed(); }},
    {"FireGun", [](AnimationEvents& r, const AnimationEvent&) { r.FireGun(); }},
    {"Drop", [](AnimationEvents& r, const AnimationEvent&) { r.Drop(); }},
    {"ShowHitEffect",
     [](AnimationEvents& r, const AnimationEvent& e) { r.ShowHitEffect(Height(e)); }},
    {"ShowDefendEffect",
     [](AnimationEvents& r, const AnimationEvent& e) { r.ShowDefendEffect(Height(e)); }},
    {"ShowDustEffectLand",
     [](AnimationEvents& r, const AnimationEvent&) { r.ShowDustEffectLand(); }},
    {"ShowDustEffectJump",
     [](AnimationEvents& r, const AnimationEvent&) { r.ShowDustEffectJump(); }},
}};

}  // namespace

// Built from the table that dispatches the events, so a name added there is accepted by the check
// as well.
std::vector<std::string> AnimationEvents::OperationNames() {
  std::vector<std::string> names;
  for (const EventEntry& entry : kEvents) names.emplace_back(entry.name);
  return names;
}

// Without a parent the handle stays empty, which ends in the same error as a parent that has no
// CharacterControl.
void AnimationEvents::Awake() {
  if (Transform* parent = transform().parent())
    _characterControl = parent->gameObject().GetComponent<CharacterControl>();
  if (!_characterControl)
    Log::Error("[AnimationEvents] " + gameObject().name +
               ": no CharacterControl on the parent — its clip events reach no fighter");
}

void AnimationEvents::OnAnimationEvent(const AnimationEvent& event) {
  for (const EventEntry& entry : kEvents)
    if (entry.name == event.operation) {
      entry.handle(*this, event);
      return;
    }
  // An unknown name is logged once per receiver, since a looping clip would otherwise repeat the
  // error on every pass.
  if (std::find(unknownReported_.begin(), unknownReported_.end(), event.operation) !=
      unknownReported_.end())
    return;
  Log::Error("[AnimationEvents] " + gameObject().name + ": no event named \"" + event.operation +
             "\"");
  unknownReported_.push_back(event.operation);
}

void AnimationEvents::PlaySFX(std::string_view sound) {
  if (CharacterControl* fighter = _characterControl.Get()) fighter->PlaySFX(sound);
}

// Goes to the fighter's PlayVoice, not to its PlaySFX.
void AnimationEvents::PlaySFXPrefix(std::string_view sound) {
  if (CharacterControl* fighter = _characterControl.Get()) fighter->PlayVoice(sound);
}

// Releases the commitment rather than taking it: the fighter clears its attack lock and flying
// flag, and after a rear attack sets the new facing.
void AnimationEvents::AttackLock() {
  if (CharacterControl* fighter = _characterControl.Get()) fighter->AttackLock();
}

void AnimationEvents::ToIdle() {
  if (CharacterControl* fighter = _characterControl.Get()) fighter->ToIDLE();
}
// For ground moves the clip decides here when a blow lands; air attacks and ultimates also run the
// fighter's check from their own sequence.
void AnimationEvents::Check4Hit() {
  if (CharacterControl* fighter = _characterControl.Get()) fighter->Check4Hit();
}
void AnimationEvents::PickWeapon() {
  if (CharacterControl* fighter = _characterControl.Get()) fighter->WeaponPicked();
}
void AnimationEvents::ThrowWeapon() {
  if (CharacterControl* fighter = _characterControl.Get()) fighter->WeaponThrowed();
}
void AnimationEvents::GrabHit() {
  if (CharacterControl* fighter = _characterControl.Get()) fighter->GrabHit();
}
void AnimationEvents::GrabReaction() {
  if (CharacterControl* fighter = _characterControl.Get()) fighter->GrabReaction();
}
void AnimationEvents::Lifting() {
  if (CharacterControl* fighter = _characterControl.Get()) fighter->Lifting();
}
void AnimationEvents::Lifted() {
  if (CharacterControl* fighter = _characterControl.Get()) fighter->Lifted();
}
void AnimationEvents::LiftThrowed() {
  if (CharacterControl* fighter = _characterControl.Get()) fighter->LiftThrowed();
}

// Plays the shot and asks for a 0.2 stop; it checks no hit itself.
void AnimationEvents::FireGun() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  fighter->PlaySFX("GunShot");
  fighter->StopTime(kGunShotHitStop);
}

// With no fighter the dust is skipped along with both sounds.
void AnimationEvents::Drop() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  fighter->PlayVoice("Land");
  fighter->PlaySFX("Drop");
  ShowDustEffectLand();
}

void AnimationEvents::ShowHitEffect(float height) {
  if (CharacterControl* fighter = _characterControl.Get()) Restart(fighter->HitEffect, height);
}
void AnimationEvents::ShowDefendEffect(float height) {
  if (CharacterControl* fighter = _characterControl.Get()) Restart(fighter->DefendEffect, height);
}
void AnimationEvents::ShowDustEffectLand() {
  if (CharacterControl* fighter = _characterControl.Get()) Restart(fighter->DustEffectLand, 0);
}
void AnimationEvents::ShowDustEffectJump() {
  if (CharacterControl* fighter = _characterControl.Get()) Restart(fighter->DustEffectJump, 0);
}

// The height is added straight up in world space, unaffected by the model's rotation or scale. An
// effect the fighter lacks is skipped.
void AnimationEvents::Restart(const Handle<GameObject>& effect, float height) {
  if (GameObject* object = effect.Get())
    RestartEffect(*object, transform().position() + vec3(0, height, 0));
}

void AnimationEvents::RestartEffect(GameObject& effect, vec3 position) {
  // Moved before it is switched on again, so the effect starts at the new place and not where it
  // last played.
  effect.transform().SetPosition(position);
  effect.SetActive(false);
  effect.SetActive(true);
}

}  // namespace kf
