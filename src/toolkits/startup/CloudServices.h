#pragma once

namespace Vantor::Toolkits {

// Hands the services their game-side partners before analytics starts them: the remote
// settings' fetch with its check of the fetched values, the cloud messages, the
// opened-from-notification check, and the local clock and toasts of the notification class.
// The data-synced callback of the remote settings is the Dispatcher's to set.
void ConnectCloudServices();

}  // namespace Vantor::Toolkits
