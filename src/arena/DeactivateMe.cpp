/*
 * Keeps at most one delayed switch-off pending under one name: enabling the object replaces it,
 * disabling the object cancels it.
 */
#include "arena/DeactivateMe.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

namespace kf {

void DeactivateMe::ReadFields(const Fields& fields) { fields.Read("LifeTime", LifeTime); }

void DeactivateMe::OnEnable() {
  CancelInvoke(kDeactivate);
  Invoke(kDeactivate, LifeTime, [this] { gameObject().SetActive(false); });
}

void DeactivateMe::OnDisable() { CancelInvoke(kDeactivate); }

}  // namespace kf
