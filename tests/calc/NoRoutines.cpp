// A shared library named like the solver but without its routines.
extern "C" __attribute__((visibility("default"))) int SomethingElse()
{
    return 42;
}
