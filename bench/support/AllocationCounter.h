#pragma once

#include <cstdint>

// Counts heap allocations of the whole program. Every benchmark program links
// AllocationCounter.cpp, which replaces the global operator new / delete with
// versions that count before calling malloc / free, so a benchmark can read how
// many allocations a piece of code made:
//
//   AllocationCounter::Scope scope;
//   scene.Step(1.0f / 60.0f);
//   state.counters["allocations"] = static_cast<double>(scope.Allocations());
class AllocationCounter {
 public:
  // Calls of any operator new since the program started.
  static std::uint64_t Count();
  // Bytes asked for by those calls.
  static std::uint64_t Bytes();
  // Calls of any operator delete (with a non-null pointer) since the program started.
  static std::uint64_t Frees();

  // Remembers the counts when made; reports what happened since.
  class Scope {
   public:
    Scope() : _count(Count()), _bytes(Bytes()) {}
    // Allocations since this scope was made (or last reset).
    std::uint64_t Allocations() const { return Count() - _count; }
    // Bytes allocated since this scope was made (or last reset).
    std::uint64_t AllocatedBytes() const { return Bytes() - _bytes; }
    // Starts counting again from now.
    void Reset() {
      _count = Count();
      _bytes = Bytes();
    }

   private:
    std::uint64_t _count;
    std::uint64_t _bytes;
  };
};
