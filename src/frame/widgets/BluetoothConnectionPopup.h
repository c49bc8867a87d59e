#pragma once
// The popup that tells the user that the pen sensor has lost its connection. It appears
// when the pen sampler's first sensor is disconnected, goes when it is connected again,
// and after a dismissal stays away until the sensor has connected again.
#include <string>

#include "frame/widgets/PenSensorPopup.h"

namespace tx {

class BluetoothConnection;

class BluetoothConnectionPopup : public PenSensorPopup {
 public:
  // Listener of the connection manager's OnConnectionChanged (the text is ignored).
  void EvalPopup(const std::string& text);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Ref<BluetoothConnection> manager_;
};

}  // namespace tx
