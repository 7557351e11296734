#include "items/containers.h"

CheckedTable<ContainerRecord> Containers(0);
