package org.quillmoor.test;

import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Arrays;

// Runs a program inside a class loader of its own, as an Android app's
// classes are: the system class loader cannot see them, so native code on a
// thread it attached itself finds them only through the app's loader.
// Arguments: the program's class path (':'-separated), its main class, then
// its own arguments.
public final class IsolatedLauncher {
    public static void main(String[] args) throws Exception {
        String[] entries = args[0].split(":");
        URL[] urls = new URL[entries.length];
        for (int i = 0; i < entries.length; i++) {
            urls[i] = new File(entries[i]).toURI().toURL();
        }
        ClassLoader appLoader = new URLClassLoader(urls, ClassLoader.getPlatformClassLoader());
        Class<?> program = Class.forName(args[1], true, appLoader);
        if (program.getClassLoader() != appLoader) {
            throw new IllegalStateException(args[1] + " is visible to the system class loader");
        }
        Method main = program.getMethod("main", String[].class);
        main.invoke(null, (Object) Arrays.copyOfRange(args, 2, args.length));
    }
}
