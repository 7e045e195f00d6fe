"""What a program's start costs: CPU time (every thread) and peak resident memory.

Two uses (tools/start-figures.sh runs both):
  python3 start_figures.py RUNS COMMAND...
      runs COMMAND RUNS times and prints the median CPU time (user + system,
      every thread, the whole life of the process) in ms and the median peak
      resident memory in MB, as the kernel counts them at its exit.
  START_FIGURES_AT=SYMBOL gdb -q -batch -x start_figures.py --args COMMAND...
      runs COMMAND under gdb up to the first call of SYMBOL, prints the CPU
      time of every thread so far and the peak resident memory so far, and
      kills it. The stop costs the program nothing but the time gdb takes to
      note each library it loads.
"""
import glob
import os
import statistics
import subprocess
import sys


def at_symbol():
    import gdb  # only inside gdb

    def figures():
        pid = gdb.selected_inferior().pid
        nanoseconds = sum(int(open(f).read().split()[0]) for f in glob.glob("/proc/%d/task/*/schedstat" % pid))
        status = dict(line.split(":", 1) for line in open("/proc/%d/status" % pid))
        peak_kb = int(status["VmHWM"].split()[0])
        print("START_FIGURES %.1f %.1f" % (nanoseconds / 1e6, peak_kb / 1024), flush=True)

    class Stop(gdb.Breakpoint):
        def stop(self):
            figures()
            return True

    gdb.execute("set pagination off")
    gdb.execute("set breakpoint pending on")
    Stop(os.environ["START_FIGURES_AT"])
    gdb.execute("run")
    gdb.execute("kill")


def whole_runs(runs, command):
    cpu, peak = [], []
    for _ in range(runs):
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        if status != 0:
            sys.exit("start_figures: %s ended with status %d" % (command[0], status))
        cpu.append((usage.ru_utime + usage.ru_stime) * 1000)
        peak.append(usage.ru_maxrss / 1024)
    print("%.1f %.1f" % (statistics.median(cpu), statistics.median(peak)))


if "START_FIGURES_AT" in os.environ:
    at_symbol()
elif __name__ == "__main__":
    whole_runs(int(sys.argv[1]), sys.argv[2:])
