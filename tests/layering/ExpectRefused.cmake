# Runs CheckLayers.cmake on a broken fixture tree and passes only when the check refuses it
# for the one include the fixture breaks the rule with, by that rule's own message: a rule
# switched off, or one that also refuses the allowed includes beside it, fails here.
# Run as: cmake -DROOT=<fixture> -DEXPECT=<message> -P ExpectRefused.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX MATCHALL "[^\n]*: [ \t]*#[ \t]*include[^\n]*" faults "${out}")
list(LENGTH faults count)
string(FIND "${faults}" ": ${EXPECT}" at)
if(code EQUAL 0)
  message(FATAL_ERROR "the check passed a tree that breaks the rule \"${EXPECT}\":\n${out}")
elseif(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one refused include, the check refused ${count}:\n${out}")
elseif(at EQUAL -1)
  message(FATAL_ERROR "expected \"${EXPECT}\", the check said:\n${out}")
endif()
message(STATUS "refused as expected: ${faults}")
