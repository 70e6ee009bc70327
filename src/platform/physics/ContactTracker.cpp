/*
 * Compares the touching pairs of successive steps and queues a notice to each side for every pair
 * that began or ended. Update and EndContactsOf only fill pending_; the components hear of it when
 * Dispatch runs. current_ and currentKeys_ must match place for place and stay sorted, so each
 * change to the pairs ends with KeepKeys.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/scene/GameObject.h"

namespace kf {
namespace {

constexpr std::size_t kExpectedPairs = 256;

}  // namespace

ContactTracker::ContactTracker() {
  current_.reserve(kExpectedPairs);
  currentKeys_.reserve(kExpectedPairs);
  pending_.reserve(kExpectedPairs);
}

void ContactTracker::Update(std::vector<TouchingPair>& touching) {
  const std::size_t before = currentKeys_.size();
  std::size_t was = 0;
  std::size_t is = 0;
  // Merges two sorted lists: a key only in the old one ended, a key only in the new one began.
  // Going from keys 2, 5 to 5, 9 ends 2, passes over 5 and begins 9.
  while (was < before || is < touching.size()) {
    if (is == touching.size() || (was < before && currentKeys_[was] < touching[is].key)) {
      Queue(false, current_[was++]);
    } else if (was == before || touching[is].key < currentKeys_[was]) {
      Queue(true, touching[is++]);
    } else {
      ++was;
      ++is;
    }
  }
  // Continuing pairs are replaced too, so a later end notice carries the velocity and point of the
  // last step in which they touched.
  current_.swap(touching);
  KeepKeys();
}

void ContactTracker::KeepKeys() {
  currentKeys_.clear();
  for (const TouchingPair& pair : current_) currentKeys_.push_back(pair.key);
}

void ContactTracker::EndContactsOf(const BoxCollider& collider) {
  for (const TouchingPair& pair : current_)
    if (pair.first == &collider || pair.second == &collider) Queue(false, pair);
  // Runs after the queuing, which still needs the pairs, and keeps the order of those left, as the
  // merge in Update requires.
  std::erase_if(current_, [&](const TouchingPair& pair) {
    return pair.first == &collider || pair.second == &collider;
  });
  KeepKeys();
}

void ContactTracker::Queue(bool begin, const TouchingPair& pair) {
  pending_.push_back({begin, pair.firstOwner, pair.second, pair.second->gameObject().layer(),
                      pair.relativeVelocity, pair.point});
  pending_.push_back({begin, pair.secondOwner, pair.first, pair.first->gameObject().layer(),
                      -pair.relativeVelocity, pair.point});
}

void ContactTracker::Dispatch() {
  // A handler may end more contacts (disabling a collider); those go out too.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    // A copy, because a handler that queues more notices can make pending_ reallocate and leave a
    // reference dangling.
    const Notice notice = pending_[i];
    GameObject* recipient = notice.recipient.Get();
    if (!recipient) continue;
    const Contact contact{notice.other.Get(), notice.relativeVelocity, notice.point,
                          notice.otherLayer};
    // By index: a handler may add components to its object.
    for (std::size_t c = 0; c < recipient->components().size(); ++c) {
      Component* component = recipient->components()[c].get();
      if (!component->isActiveAndEnabled()) continue;
      if (notice.begin)
        component->OnContactBegin(contact);
      else
        component->OnContactEnd(contact);
    }
  }
  pending_.clear();
}

}  // namespace kf
