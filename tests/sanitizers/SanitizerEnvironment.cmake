# Read by ctest before it runs the tests of a sanitizer build: a data race
# fails the test that races (Qt's own copies aside, see tsan.supp), leaks fail the
# test that leaks (except the third-party ones in lsan.supp), every report
# shows its stack, an allocation that fails returns null or throws as it does
# without the sanitizer (so "Out of memory" can be tested), and options already
# in the environment still take effect.
get_filename_component(sanitizers_dir "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)
set(ENV{ASAN_OPTIONS} "detect_leaks=1:allocator_may_return_null=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:$ENV{ASAN_OPTIONS}")
set(ENV{LSAN_OPTIONS} "suppressions=${sanitizers_dir}/lsan.supp:print_suppressions=0:$ENV{LSAN_OPTIONS}")
set(ENV{TSAN_OPTIONS} "halt_on_error=1:second_deadlock_stack=1:suppressions=${sanitizers_dir}/tsan.supp:$ENV{TSAN_OPTIONS}")
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1:$ENV{UBSAN_OPTIONS}")
