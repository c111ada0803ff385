#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzing {

// A mutation that keeps a JSON document JSON: a value of the document is changed (to a number
// at the edge of what the game keeps, another of the document's texts, another kind of value),
// removed, or copied to another place. Byte-level mutations on texts that do not parse. The
// readers' checks of values and shapes are what this reaches; bytes alone rarely get past the
// JSON parser of a big scene file.
std::size_t mutate_json(std::uint8_t* data, std::size_t size, std::size_t max_size, unsigned seed);

}  // namespace fuzzing

// Each JSON target's mutator.
#define SPRINKLE_FUZZ_JSON_MUTATOR                                                                                 \
    extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,    \
                                                   unsigned seed) {                                               \
        return fuzzing::mutate_json(data, size, max_size, seed);                                                  \
    }
