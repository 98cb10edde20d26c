// Everything an extension uses of the shared contract.
#pragma once

#include "contract/CallLog.hpp"
#include "contract/Concepts.hpp"
#include "contract/Errors.hpp"
#include "contract/Printable.hpp"
#include "contract/Forward.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/KindName.hpp"
#include "contract/Nothing.hpp"
#include "contract/Options.hpp"
#include "contract/Spread.hpp"
#include "contract/Symbol.hpp"
#include "contract/TrailingOptions.hpp"
#include "contract/Type.hpp"
#include "contract/Value.hpp"
