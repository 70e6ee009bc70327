#include "platform/schedule/Sequence.h"

#include "platform/core/Assert.h"

namespace kf {

void Sequence::promise_type::unhandled_exception() noexcept {
  // Game code never throws; an escaping exception is a programming fault.
  KF_ASSERT(!"exception escaped a timed sequence");
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

}  // namespace kf
