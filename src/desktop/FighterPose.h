#pragma once
// How a fighter's figure stands at a moment of a clip: joint angles in
// degrees and the drop of the pelvis, read from the authored pose tracks
// (content/anim/Poses.json). A clip plays the track of the first family its
// name begins with ("Punch3" plays "Punch"); keys are at fractions of one
// play of the clip and are blended in a straight line between.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

enum class Joint {
  Lean,    // torso forward (+) or back (−) from the hips
  Tilt,    // the whole body around the feet: −90 lies on its back
  Drop,    // pelvis lower by this many units (crouches, lying)
  ArmL,    // shoulder forward (+) from hanging down
  ElbowL,  // forearm bent forward
  ArmR,
  ElbowR,
  LegL,   // hip forward (+) from straight down
  KneeL,  // shin bent back
  LegR,
  KneeR,
  Count
};
inline constexpr int kJointCount = static_cast<int>(Joint::Count);

struct Pose {
  std::array<float, kJointCount> angles{};
  float operator[](Joint joint) const { return angles[static_cast<int>(joint)]; }
  float& operator[](Joint joint) { return angles[static_cast<int>(joint)]; }
  // Left and right swapped: the clip played mirrored.
  Pose Mirrored() const;
};

struct PoseKey {
  float time = 0;
  Pose pose;
};

struct PoseTrack {
  std::string name;
  std::vector<PoseKey> keys;  // by time
  Pose At(float fraction) const;
};

class PoseLibrary {
 public:
  // Parses the pose file; a broken entry is logged by name and left out.
  static PoseLibrary Parse(std::string_view text);
  // The file at content/anim/Poses, or an empty library (logged).
  static PoseLibrary Load();

  // The pose of `clipPath` ("anim/clips/Punch3") at `normalizedTime` plays
  // of it; a clip of no family stands in the "Idle" track.
  Pose PoseOf(std::string_view clipPath, float normalizedTime, bool loop, bool mirror) const;
  const PoseTrack* TrackOfClip(std::string_view clipName) const;

 private:
  struct Family {
    std::string prefix;
    int track = -1;
  };
  const PoseTrack* Track(std::string_view name) const;
  std::vector<PoseTrack> tracks_;
  std::vector<Family> families_;
};

}  // namespace kf
