# Every test the test programs list reaches ctest with both SDL drivers set
# to "dummy": none may open a window or a sound device of the machine.
# Run as: cmake -DCTEST=... -DBUILD_DIR=... -P CheckDiscoveredEnvironment.cmake
execute_process(COMMAND "${CTEST}" --test-dir "${BUILD_DIR}" -L gtest --show-only=json-v1
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests (${result})")
endif()
string(REGEX MATCHALL "\"name\" : \"LABELS\"" tests "${listing}")
list(LENGTH tests count)
if(count LESS 100)
  message(FATAL_ERROR "only ${count} discovered tests listed")
endif()
foreach(variable SDL_VIDEODRIVER SDL_AUDIODRIVER)
  string(REGEX MATCHALL "\"${variable}=dummy\"" set "${listing}")
  list(LENGTH set with)
  if(NOT with EQUAL count)
    message(FATAL_ERROR "${variable}=dummy reaches ${with} of the ${count} discovered tests")
  endif()
endforeach()
message(STATUS "both drivers reach all ${count} discovered tests")
