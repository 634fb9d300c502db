// Only carries the precompiled header the test programs share.
