#pragma once

#include "core/Core.h"

namespace PavroKit {

/// How an asynchronous operation ended.
enum class BoolOperationResult { Success = 0, Fail = 1, Canceled = 2 };

/// Waits for tasks. One of no length is done at once; a cancelled one ends normally, on the next frame.
class PavroTasker {
public:
    static Task Wait(float seconds, CancellationToken cancellationToken = {});
    static Task WaitUnscaled(float seconds, CancellationToken cancellationToken = {});
};

}
