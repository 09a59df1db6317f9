// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandHandOver.h"

namespace kistrel::platform {

bool CommandHandOver::send(const Delivery& delivery, const std::function<void()>& wake) {
  auto pending = std::make_shared<Pending>();
  pending->delivery = &delivery;
  std::unique_lock lock(mutex_);
  if (!taken_) return false;
  pending_.push_back(pending);
  // Woken under the lock: a destruction that begins meanwhile drops this
  // hand-over only after it is queued, so the sender never waits in vain.
  wake();
  handled_.wait(lock, [&] { return pending->state != Pending::State::Waiting; });
  return pending->state == Pending::State::Delivered;
}

bool CommandHandOver::deliverNext() {
  std::shared_ptr<Pending> next;
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return false;
    next = pending_.front();
    pending_.pop_front();
  }
  // The delivery runs without the lock: it may send further commands or
  // show message boxes while its sender waits, which keeps its delivery
  // alive until the state below is set.
  const bool delivered = (*next->delivery)();
  {
    std::lock_guard lock(mutex_);
    next->state = delivered ? Pending::State::Delivered : Pending::State::Dropped;
  }
  handled_.notify_all();
  return true;
}

void CommandHandOver::takeSenders() {
  std::lock_guard lock(mutex_);
  taken_ = true;
}

void CommandHandOver::refuseSenders() {
  {
    std::lock_guard lock(mutex_);
    taken_ = false;
    for (const auto& waiting : pending_) waiting->state = Pending::State::Dropped;
    pending_.clear();
  }
  handled_.notify_all();
}

}  // namespace kistrel::platform
