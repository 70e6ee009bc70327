#pragma once
// The timed splash: loads its scene in the background from its first frame
// and lets it in once the load is ready and the splash has stayed at least
// `loadingTime` seconds.
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace kf {

class SceneLoadOperation;

class VSplashScreen : public Component {
 public:
  using Component::Component;

  std::string startSceneName = "Menu";
  float loadingTime = 2.0f;  // counts down
  std::shared_ptr<SceneLoadOperation> asy;

  void ReadFields(const class Fields& fields);
  void Start() override;
  void Update() override;

 private:
  bool checkingLoad_ = false;
};

}  // namespace kf
