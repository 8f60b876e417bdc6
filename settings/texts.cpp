#include "settings/texts.h"
