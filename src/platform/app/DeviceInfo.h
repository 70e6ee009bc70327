#pragma once
// What the application tells about the machine it runs on.
namespace kf {

// System memory in MB, 0 when the machine does not say.
int SystemMemoryMb();

}  // namespace kf
