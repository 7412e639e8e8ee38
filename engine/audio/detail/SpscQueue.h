#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace engine::detail {

// A fixed-size queue between exactly one producing and one consuming thread, with
// no locks and no allocation: the producer writes the slot, then publishes the new
// tail; the consumer reads the slot, then publishes the new head. Holds Capacity - 1 items.
template <class T, std::size_t Capacity>
class SpscQueue {
  static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "Capacity must be a power of two");

 public:
  // Producer side; false when the queue is full (nothing is written).
  bool TryPush(const T& item) {
    const std::size_t tail = _tail.load(std::memory_order_relaxed);
    const std::size_t next = (tail + 1) & (Capacity - 1);
    if (next == _head.load(std::memory_order_acquire)) return false;
    _items[tail] = item;
    _tail.store(next, std::memory_order_release);
    return true;
  }

  // Consumer side; false when the queue is empty.
  bool TryPop(T& item) {
    const std::size_t head = _head.load(std::memory_order_relaxed);
    if (head == _tail.load(std::memory_order_acquire)) return false;
    item = _items[head];
    _head.store((head + 1) & (Capacity - 1), std::memory_order_release);
    return true;
  }

 private:
  std::array<T, Capacity> _items{};
  alignas(64) std::atomic<std::size_t> _head{0};
  alignas(64) std::atomic<std::size_t> _tail{0};
};

}  // namespace engine::detail
