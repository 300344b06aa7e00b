# cmake -DKV_TEST_PROGRAM=<test program> -DKV_FILTER=<tests> -P tempfolder_test.cmake
# A test program leaves nothing in the temporary folder, also where the copies of itself that
# it starts end through exit() without cleaning up: the tests named run with TMPDIR at a fresh
# folder, which is empty again afterwards.
cmake_minimum_required(VERSION 3.24)
# Below the system's temporary folder, whose short path leaves room for the sockets the
# programs make in their homes there.
set(base "$ENV{TMPDIR}")
if(NOT base)
  set(base /tmp)
endif()
string(RANDOM LENGTH 8 name)
set(KV_TMPDIR "${base}/kvtmp-${name}")
file(MAKE_DIRECTORY "${KV_TMPDIR}")
set(ENV{TMPDIR} "${KV_TMPDIR}")
execute_process(COMMAND "${KV_TEST_PROGRAM}" "--gtest_filter=${KV_FILTER}" RESULT_VARIABLE failed
  OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(failed OR NOT out MATCHES "PASSED  \\] [1-9]")
  file(REMOVE_RECURSE "${KV_TMPDIR}")
  message(FATAL_ERROR "${KV_TEST_PROGRAM} --gtest_filter=${KV_FILTER} failed (${failed}):\n${out}")
endif()
file(GLOB left LIST_DIRECTORIES true "${KV_TMPDIR}/*" "${KV_TMPDIR}/.*")
file(REMOVE_RECURSE "${KV_TMPDIR}")
if(left)
  list(JOIN left "\n  " left)
  message(FATAL_ERROR "Left in the temporary folder:\n  ${left}")
endif()
