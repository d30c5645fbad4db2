#pragma once

namespace PavroKit {

enum class RuntimePlatform { Desktop, Android, IPhone };

/// Facts about the running application.
class PavroApplication {
public:
    /// `Desktop`, unless the program that launches the game has said otherwise.
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
};

}
