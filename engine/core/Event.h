#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Token returned by Subscribe; pass it to Unsubscribe.
using SubscriptionId = std::uint64_t;

// A list of callbacks raised synchronously in subscription order. A subscriber may
// unsubscribe itself (or others) while being called: removed ones are not called
// again, subscribers added during a raise are first called by the next raise.
// Raising allocates nothing.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  SubscriptionId Subscribe(Callback callback) {
    SubscriptionId id = ++_nextId;
    _entries.push_back(std::make_unique<Entry>(Entry{id, std::move(callback)}));
    return id;
  }

  void Unsubscribe(SubscriptionId id) {
    for (auto& entry : _entries) {
      if (entry->id == id) {
        entry->id = 0;
        _hasRemoved = true;
      }
    }
    if (_raiseDepth == 0) Compact();
  }

  void Raise(Args... args) {
    ++_raiseDepth;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Entries are heap-stable, so a subscribe during the call cannot move the
      // callback that is running.
      Entry* entry = _entries[i].get();
      if (entry->id != 0) entry->callback(args...);
    }
    --_raiseDepth;
    if (_raiseDepth == 0) Compact();
  }

  int SubscriberCount() const {
    int n = 0;
    for (const auto& entry : _entries) n += entry->id != 0 ? 1 : 0;
    return n;
  }

  void Clear() {
    for (auto& entry : _entries) entry->id = 0;
    _hasRemoved = true;
    if (_raiseDepth == 0) Compact();
  }

 private:
  struct Entry {
    SubscriptionId id;
    Callback callback;
  };

  void Compact() {
    if (!_hasRemoved) return;
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
    _hasRemoved = false;
  }

  std::vector<std::unique_ptr<Entry>> _entries;
  SubscriptionId _nextId = 0;
  int _raiseDepth = 0;
  bool _hasRemoved = false;
};

}  // namespace engine
