#pragma once
// The pointing hand that teaches a feature once: it points at a screen button
// (the ultimate, an upgrade, the next level) or follows an object in the street
// (a weapon lying there), with an optional caption. There is one; it is made
// on first use as a copy of the level's go-on hand, and it swells and shrinks
// on real time while it shows. The caption of a button's hint stands beside the
// button, clear of its neighbours; over a street object it stands above the
// hand, and a hand whose object lies off the screen waits at the screen's edge.
#include <string_view>
#include <vector>

#include "platform/anim/Curve.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/ScreenPlacement.h"

namespace kf {

class Canvas;
class Image;
class MakeNoise;
class RectTransform;
class Text;

class HintPointer : public Component {
 public:
  using Component::Component;

  static constexpr float BlinkSpeed = 0.8f;
  static constexpr float TargetOffsetY = 60;
  static constexpr float LabelOffsetY = 96;

  Handle<Image> _image;
  AnimationCurve _alphaCurve;  // kept with the phase; the hand itself is drawn opaque
  glm::vec4 _baseColor{1.0f};
  Handle<RectTransform> _rect;
  Handle<Canvas> _canvas;
  Handle<Text> _label;
  Handle<MakeNoise> _makeNoise;
  bool _showing = false;
  float _t = 0;
  bool _worldMode = false;
  Handle<GameObject> _worldTarget;
  Handle<GameObject> _uiTarget;
  // The buttons and the hand that a caption or a hand at the edge keeps
  // clear of; room kept from the start.
  std::vector<ScreenRect> _keepClear;

  // Points at a screen element, placed once over it.
  static void ShowUI(GameObject* uiTarget, std::string_view label);
  // Points at a scene object and follows it until it is gone or switched off.
  static void ShowWorld(GameObject* worldTarget, std::string_view label);
  static void Hide();
  // Hide only while pointing at that element (or object).
  static void HideUI(const GameObject* uiTarget);
  static void HideWorld(const GameObject* worldTarget);
  // The one hint pointer of the scene, made on first use; null (with an error
  // line) when the scene lacks what it is made from.
  static HintPointer* GetOrCreate(World& world);
  static HintPointer* Instance();

  void Update() override;
  void OnDestroy() override;

 private:
  void BeginShow(std::string_view label);
  void HideShown();
  void PlaceOverWorldTarget();
  void PlaceAtScreenPoint(vec2 screenPoint);
  void PlaceOverUITarget();
  void PlaceLabelBeside(const RectTransform& target);
  void KeepHandInSight(vec2 placedAt);
  void PlaceLabelAboveHand();
  void FindWhatToKeepClear(const GameObject* target);
  ScreenRect HandOnScreen(vec2 screenSize) const;
  void CreateLabel();
};

}  // namespace kf
