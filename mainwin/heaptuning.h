#pragma once

/// Lets the process keep the memory it frees for its next use instead of handing it back to the
/// system at once. Long fades lay out one line of millions of characters, whose buffers run to
/// over a hundred megabytes; fetching them afresh from the system on every colorize, zero-filled
/// page by page, costs more than the layout itself and grows faster than the text. Call once, at
/// start-up, before large allocations.
void keepFreedMemoryForReuse();
