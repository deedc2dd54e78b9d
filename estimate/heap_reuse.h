#pragma once

namespace ventaric {

/// Lets the C library keep the memory that an estimate frees for the next one instead of
/// handing it back to the system and faulting it in again; programs that estimate repeatedly
/// call this once at start-up.
void KeepFreedMemoryForNextEstimate();

}  // namespace ventaric
