#pragma once

namespace Vantor::Toolkits {

// Hands the services their game-side partners before analytics starts them: the remote
// settings' fetch with its check and CloudConfig.UpdateConfig as the data-synced callback, the
// cloud messages, the opened-from-notification check, and the local clock and toasts of the
// notification class.
void ConnectCloudServices();

}  // namespace Vantor::Toolkits
