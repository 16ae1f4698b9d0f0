#pragma once

#include "fade/chunkwriter.h"

#include <benchmark/benchmark.h>

/// Takes markup and throws it away, counting its bytes, so a benchmark times the writing alone.
class DiscardWriter : public ChunkWriter
{
public:
    ~DiscardWriter() override { flush(); }
    size_t total = 0;

protected:
    bool drain(const char *data, size_t size) override
    {
        benchmark::DoNotOptimize(data);
        total += size;
        return true;
    }
};
