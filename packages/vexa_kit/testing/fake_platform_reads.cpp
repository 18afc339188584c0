#include "vexa_kit/testing/fake_platform_reads.h"
