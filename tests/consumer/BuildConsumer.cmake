# cmake -DSOURCE=<repository> -DBINARY=<scratch dir> -DGENERATOR=<generator>
#       -DCXX=<compiler> -P BuildConsumer.cmake
# Configures, builds and runs the consumer project; fails on any step.
foreach(step_args
    "-S;${SOURCE}/tests/consumer;-B;${BINARY};-G;${GENERATOR};-DCMAKE_CXX_COMPILER=${CXX};-DQUILLGRAPH_SOURCE_DIR=${SOURCE};-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON;-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"
    "--build;${BINARY};--parallel;2")
  execute_process(COMMAND ${CMAKE_COMMAND} ${step_args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake ${step_args} failed:\n${out}")
  endif()
endforeach()
execute_process(COMMAND ${BINARY}/consumer RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "┌──────────┐")
  message(FATAL_ERROR "the consumer ran with status ${status}:\n${out}${err}")
endif()
