/*
 * Writes the identifier once, when the component starts; without a label on the same object it
 * logs an error instead.
 */
#include "core/device/DeviceIdentifierText.h"

#include "core/logging/PavroDebugger.h"
#include "engine/device/Device.h"
#include "engine/text/Label.h"

namespace PavroKit {

ENGINE_DESCRIBE(DeviceIdentifierText) {}

void DeviceIdentifierText::OnStarted() {
    if (const auto label = GetComponent<Engine::Label>())
        label->SetText(Engine::Device::Identifier());
    else
        PavroDebugger::Log("Device Identifier Text", "There is no label on its object.", LogType::Error, this);
}

}
