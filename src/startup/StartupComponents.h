#pragma once
// The startup and retention components that templates may name.
namespace kf {

void RegisterStartupComponents();

}  // namespace kf
