// replaced by the simulated device
