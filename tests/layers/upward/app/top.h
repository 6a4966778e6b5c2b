// The top of the fixture.
#pragma once
