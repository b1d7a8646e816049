# Shared by scripts/pagehost, scripts/demo, scripts/test and scripts/fuzz
# (sourced, not run): the number of parallel jobs and a build that says what
# it does.
#
# HVR_JOBS sets the number of parallel build and test jobs (a whole number,
# 1 or more); by default every core.

# How long a first build takes (measured with 8 jobs).
hvr_first_demo_build="about 40 s on 8 cores"
hvr_first_asan_build="about 3 minutes on 8 cores"
hvr_first_tsan_build="about 2 minutes on 8 cores"
hvr_first_fuzz_build="about 2 minutes on 8 cores"

# The number of parallel jobs; exits with 2 on a HVR_JOBS that is no number.
hvr_jobs() {
  local jobs=${HVR_JOBS:-}
  if [ -z "$jobs" ]; then
    nproc 2>/dev/null || echo 4
  elif [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "$jobs"
  else
    echo "HVR_JOBS=$jobs is not a number of jobs (a whole number, 1 or more)" >&2
    exit 2
  fi
}

# hvr_build DIR JOBS WHAT FIRST TARGET...
# Builds the targets in the configured build folder DIR with JOBS jobs. When
# there is anything to build it first says what (WHAT) and how much: for a
# first build there, how long one takes (FIRST), else how many steps are
# left; the build tool's progress lines follow. Everything goes to standard
# output (scripts/pagehost sends it to standard error). Exits non-zero when
# the build fails.
hvr_build() {
  local dir=$1 jobs=$2 what=$3 first=$4
  shift 4
  local targets=() plan steps
  for target in "$@"; do targets+=(--target "$target"); done
  # A dry run tells whether anything is to be built, and how many steps.
  plan=$(cmake --build "$dir" "${targets[@]}" -- -n 2>&1) || true
  if grep -q '^ninja: no work to do' <<<"$plan"; then
    return 0
  fi
  steps=$(sed -n 's|^\[[0-9]*/\([0-9]*\)\].*|\1|p' <<<"$plan" | tail -n 1)
  if [ ! -f "$dir/.ninja_log" ]; then
    echo "building $what in $dir with $jobs jobs (first build: $first)..."
  else
    echo "building $what in $dir with $jobs jobs (${steps:-some} steps)..."
  fi
  cmake --build "$dir" "${targets[@]}" -j "$jobs"
}
